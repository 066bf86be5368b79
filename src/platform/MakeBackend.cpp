/*
 * Chooses the backend by the headless flag alone and hands the options and error pointer to its
 * Create.
 */
#include "platform/MakeBackend.h"
#include "platform/HeadlessBackend.h"
#include "platform/SdlBackend.h"

namespace platform {

std::unique_ptr<engine::Backend> MakeBackend(const BackendOptions& options, std::string* error) {
    if (options.headless) {
        return HeadlessBackend::Create(options, error);
    }
    return SdlBackend::Create(options, error);
}

} // namespace platform
