/*
 * Implements the checks for a build that has them. RunScript wires a Driver and a ScenarioRunner
 * to the caller's world and back end, adds the game's own commands and only then runs the file.
 * Frame checks and screenshots both read the back end's pixels back, and report failure as text.
 */
#include "Checks.h"

#include <unordered_set>

#include "AnswerGateStep.h"
#include "PaintBoardStep.h"
#include "RandomPlayStep.h"
#include "engine/core/World.h"
#include "engine/host/Driver.h"
#include "engine/host/ScenarioRunner.h"
#include "engine/log/Log.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "engine/resources/ImageCodec.h"

namespace {

// A drawn frame is more than a blank screen: it has at least this many distinct colours.
std::string ExpectFrameColors(engine::Backend& backend, int atLeast) {
    engine::PixelImage frame;
    if (!backend.ReadPixels(frame)) return "this back end cannot read its frames back";
    std::unordered_set<uint32_t> colours;
    // Stops once enough colours are found, so a failing frame has been scanned whole and the count
    // reported is exact. Alpha is not compared: one black and one white pixel make 2 colours.
    for (size_t i = 0; i + 3 < frame.rgba.size() && static_cast<int>(colours.size()) < atLeast; i += 4)
        colours.insert(frame.rgba[i] << 16 | frame.rgba[i + 1] << 8 | frame.rgba[i + 2]);
    if (static_cast<int>(colours.size()) >= atLeast) return {};
    return "the frame shows only " + std::to_string(colours.size()) + " colours";
}

}  // namespace

std::unique_ptr<engine::Backend> MakeHeadlessBackend(engine::Vec2i size) {
    return std::make_unique<engine::HeadlessBackend>(size);
}

bool RunScript(engine::World& world, engine::Backend& backend, const std::string& script) {
    // The commands hold references to driver and backend, which outlive the runner declared after
    // them.
    engine::Driver driver(world, backend);
    engine::ScenarioRunner runner(driver);
    runner.SetScreenshotWriter([&](const std::string& path) { return SaveScreenshot(backend, path); });
    AddPaintBoardStep(runner, driver);
    AddRandomPlayStep(runner, driver);
    AddAnswerGateStep(runner, driver);
    runner.AddCommand("expect-frame-colors", [&](const std::vector<std::string>& args) {
        return ExpectFrameColors(backend, args.empty() ? 2 : std::stoi(args[0]));
    });
    return runner.RunFile(script);
}

std::string SaveScreenshot(engine::Backend& backend, const std::string& path) {
    engine::PixelImage frame;
    if (!backend.ReadPixels(frame)) return "this back end cannot read its frames back (run without --headless)";
    if (!engine::WritePng(path, frame)) return "cannot write " + path;
    engine::Log::Info("Screenshot written to " + path);
    return {};
}
