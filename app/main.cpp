#include "engine/log/Log.h"

int main() {
    engine::Log::Info("Pixel Detective");
    return 0;
}
