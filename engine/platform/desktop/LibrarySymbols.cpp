/*
 * Opens a shared library and looks up its functions by name, keeping the first error.
 */
#include "engine/platform/desktop/LibrarySymbols.h"

#include <dlfcn.h>

namespace engine {

LibrarySymbols::LibrarySymbols(const char* file) : handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) {
        const char* reason = dlerror();
        error_ = reason ? reason : std::string("cannot open ") + file;
    }
}

void* LibrarySymbols::Address(const char* name) {
    // dlsym must not see a null handle: glibc takes it as RTLD_DEFAULT and searches the whole
    // program.
    if (!handle_) return nullptr;
    void* address = dlsym(handle_, name);
    if (!address && error_.empty()) error_ = std::string("no function ") + name + " in the library";
    return address;
}

}  // namespace engine
