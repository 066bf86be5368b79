/*
 * Runs the backend interface on injected input and a shared core, which does the text, system and
 * screenshot work at the size fixed in Create. PollEvents has to run before TakeKeyEvents, because
 * only it moves injected keys into the queue that TakeKeyEvents empties.
 */
#include "platform/HeadlessBackend.h"
#include "platform/BackendCore.h"

namespace platform {

std::unique_ptr<HeadlessBackend> HeadlessBackend::Create(const BackendOptions& options,
                                                         std::string* error) {
    std::unique_ptr<HeadlessBackend> b(new HeadlessBackend());
    b->core_ = BackendCore::Create(options, false, error);
    if (!b->core_) {
        return nullptr;
    }
    b->audio_ = std::make_unique<engine::HeadlessAudio>(options.assetsDir);
    b->width_ = options.width;
    b->height_ = options.height;
    return b;
}

// Defined here because the header only declares BackendCore, and unique_ptr needs the complete
// type to delete it.
HeadlessBackend::~HeadlessBackend() = default;

bool HeadlessBackend::PollEvents(std::vector<engine::PointerEvent>& out) {
    out.insert(out.end(), pending_.begin(), pending_.end());
    pending_.clear();
    // Keys not taken since an earlier poll stay in front of the newer ones, so their order holds.
    polledKeys_.insert(polledKeys_.end(), pendingKeys_.begin(), pendingKeys_.end());
    pendingKeys_.clear();
    return true;
}

void HeadlessBackend::TakeKeyEvents(std::vector<engine::KeyEvent>& out) {
    out.insert(out.end(), polledKeys_.begin(), polledKeys_.end());
    polledKeys_.clear();
}

bool HeadlessBackend::SaveScreenshot(const engine::DrawList& list, const std::string& path) {
    return core_->SaveScreenshot(list, width_, height_, path);
}

engine::TextMeasurer& HeadlessBackend::Text() {
    return core_->Text();
}

engine::Platform& HeadlessBackend::System() {
    return core_->System();
}

} // namespace platform
