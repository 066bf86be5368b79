/*
 * Keeps the program running through X protocol errors and logs them afterwards. Xlib calls the
 * error handler with no context of ours, so it writes to file-level storage, which Flush later
 * empties into the log with the error and request spelled out. A lost connection is logged at once
 * instead, since the program ends with it. Constructing the object installs both handlers and
 * destroying it puts the previous ones back, so one object at a time may exist. Without X11
 * nothing is installed and Flush reports no errors.
 */
#include "platform/XErrorLog.h"
#include <SDL_syswm.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace platform {

#if defined(SDL_VIDEO_DRIVER_X11) && defined(DOMINOES_X11)

struct XErrorLog::State {
    Display* display = nullptr;
    LogFn log;
    XErrorHandler previous = nullptr;
    XIOErrorHandler previousIo = nullptr;
    std::map<int, std::string> extensions; // by major opcode, once an error needed them
    int lines = 0;
    unsigned long unlogged = 0;
    static constexpr int kLinesMax = 32; // a request failing every frame must not flood the log

    std::string RequestName(int major, int minor);
};

namespace {

// What an error said, kept until it is logged: the handler may be called inside any request,
// where it must make none of its own.
struct Noted {
    unsigned char code = 0, major = 0, minor = 0;
    unsigned long resource = 0;
};
constexpr size_t kNotedMax = 16;
std::array<Noted, kNotedMax> noted;
size_t notedCount = 0;
unsigned long unnoted = 0; // errors beyond the ones kept

// The live log's state, null when there is none; this is how OnIoError reaches the log function
// and the handler it replaced.
XErrorLog::State* installed = nullptr;

int OnError(Display*, XErrorEvent* e) {
    if (notedCount < kNotedMax) {
        noted[notedCount++] = {e->error_code, e->request_code, e->minor_code, e->resourceid};
    } else {
        ++unnoted;
    }
    // Xlib ignores this value. What matters is returning at all: its default handler would end the
    // program.
    return 0;
}

int OnIoError(Display* display) {
    // Read first, because the calls below may change errno.
    const int error = errno;
    XIOErrorHandler previous = installed != nullptr ? installed->previousIo : nullptr;
    if (installed != nullptr && installed->log) {
        const char* name = DisplayString(display);
        installed->log(std::string("lost the connection to the X server ") + (name ? name : "") +
                       ": " + (error != 0 ? std::strerror(error) : "the server closed it") +
                       "; the game ends");
    }
    std::fflush(stderr);
    if (previous != nullptr) {
        previous(display);
    }
    return 0; // Xlib ends the program when this returns
}

std::string DatabaseText(Display* display, const std::string& key) {
    char text[256] = "";
    XGetErrorDatabaseText(display, "XRequest", key.c_str(), "", text, sizeof text);
    return text;
}

} // namespace

std::string XErrorLog::State::RequestName(int major, int minor) {
    std::string number = std::to_string(major) + "." + std::to_string(minor);
    // Core requests have fixed opcodes and are looked up by major number alone: major 12, minor 0
    // is looked up as "12" and shown as "12.0 (...)".
    if (major < 128) { // the core protocol's
        return number + " (" + DatabaseText(display, std::to_string(major)) + ")";
    }
    // The server assigns extension opcodes when it runs, so they are asked for on first need and
    // kept. The database key is then the extension's name, a dot and the minor opcode.
    if (extensions.empty()) {
        int count = 0;
        char** names = XListExtensions(display, &count);
        for (int i = 0; i < count; ++i) {
            int opcode = 0, event = 0, error = 0;
            if (XQueryExtension(display, names[i], &opcode, &event, &error)) {
                extensions[opcode] = names[i];
            }
        }
        XFreeExtensionList(names);
    }
    const auto found = extensions.find(major);
    if (found == extensions.end()) {
        return number;
    }
    const std::string request = DatabaseText(display, found->second + "." + std::to_string(minor));
    return number + " (" + found->second + (request.empty() ? "" : " " + request) + ")";
}

std::unique_ptr<XErrorLog> XErrorLog::Install(SDL_Window* window, LogFn log) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // The handlers are process-wide, so a second log is refused while one is installed.
    if (installed != nullptr || !SDL_GetWindowWMInfo(window, &info) ||
        info.subsystem != SDL_SYSWM_X11) {
        return nullptr;
    }
    auto state = std::make_unique<State>();
    state->display = info.info.x11.display;
    state->log = std::move(log);
    return std::make_unique<XErrorLog>(std::move(state));
}

XErrorLog::XErrorLog(std::unique_ptr<State> state) : state_(std::move(state)) {
    installed = state_.get();
    state_->previous = XSetErrorHandler(OnError);
    state_->previousIo = XSetIOErrorHandler(OnIoError);
}

XErrorLog::~XErrorLog() {
    // The order matters: sync while OnError is still installed, log what arrived, and only then
    // give the handlers back.
    XSync(state_->display, False); // errors of requests still on their way
    Flush();
    if (state_->unlogged > 0) {
        state_->log("X errors not logged one by one: " + std::to_string(state_->unlogged));
    }
    XSetErrorHandler(state_->previous);
    XSetIOErrorHandler(state_->previousIo);
    installed = nullptr;
}

bool XErrorLog::Flush() {
    // The copy and the reset come before any logging, so errors raised while naming requests land
    // in an emptied buffer and wait for the next Flush.
    const auto errors = noted; // naming a request makes requests, which may fail too
    const size_t count = notedCount;
    const unsigned long dropped = unnoted;
    state_->unlogged += dropped;
    notedCount = 0;
    unnoted = 0;
    for (size_t i = 0; i < count; ++i) {
        if (state_->lines == State::kLinesMax) {
            ++state_->unlogged;
            continue;
        }
        const Noted& e = errors[i];
        char text[256] = "";
        XGetErrorText(state_->display, e.code, text, sizeof text);
        char value[32];
        std::snprintf(value, sizeof value, "0x%lx", e.resource);
        const bool last = ++state_->lines == State::kLinesMax;
        state_->log(std::string("X error, the game plays on: ") + text + " (" +
                    std::to_string(e.code) + ") from request " +
                    state_->RequestName(e.major, e.minor) + ", value " + value +
                    (last ? "; any more are only counted" : ""));
    }
    // True even when the errors were only counted, so a caller still learns that something failed.
    return count > 0 || dropped > 0;
}

#else

struct XErrorLog::State {};

std::unique_ptr<XErrorLog> XErrorLog::Install(SDL_Window*, LogFn) {
    return nullptr;
}

XErrorLog::XErrorLog(std::unique_ptr<State> state) : state_(std::move(state)) {}

XErrorLog::~XErrorLog() = default;

bool XErrorLog::Flush() {
    return false;
}

#endif

} // namespace platform
