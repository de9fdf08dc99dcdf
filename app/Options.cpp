/*
 * Turns the argument list into an options record in one pass from left to right. The pass stops at
 * the first problem with `error` set, while fields read before it keep their values, so a caller
 * must test `error` before using the rest. When an option is repeated, the later value wins.
 */
#include "app/Options.h"

#include <charconv>

namespace App {
namespace {
// The whole string must be a number: "12x" parses as 12 but stops before the end, so it is
// refused, as are an empty string and a value too big for an int. A leading minus passes, so
// callers check the range themselves.
std::optional<int> ToInt(const std::string& s) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}
}  // namespace

const char* Usage() {
    return "Usage: zelq [options]\n"
           "  --headless          run without a window (software drawing, silent frame-stepped sound)\n"
           "  --frames N          run N frames, then quit\n"
           "  --data DIR          folder for drawings and preferences\n"
           "  --cache DIR         folder for downloaded and cached content\n"
           "  --resources DIR     folder of the built-in resources\n"
           "  --size WxH          window size in pixels (default 1280x720)\n"
           "  --scene NAME        open the registered scene NAME first (skips the boot screen)\n"
           "  --development       development build: debug log channels on\n"
           "  --help              this text\n";
}

Options ParseOptions(const std::vector<std::string>& args) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument, whatever it looks like, and moves `i` onto it so the loop does
        // not read it again as an option. When there is none it sets the error, and the caller
        // only has to break.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                o.error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--development") {
            o.development = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--frames") {
            auto v = value();
            if (!v) break;
            auto n = ToInt(*v);
            // Zero is accepted: the frame loop then ends before its first step.
            if (!n || *n < 0) {
                o.error = "--frames needs a whole number";
                break;
            }
            o.frames = n;
        } else if (a == "--data") {
            if (auto v = value()) o.dataFolder = *v;
            else break;
        } else if (a == "--cache") {
            if (auto v = value()) o.cacheFolder = *v;
            else break;
        } else if (a == "--scene") {
            auto v = value();
            if (!v) break;
            // An empty name is refused because an empty `scene` means that none was asked for.
            if (v->empty()) {
                o.error = "--scene needs a scene name";
                break;
            }
            o.scene = *v;
        } else if (a == "--resources") {
            if (auto v = value()) o.resourcesFolder = *v;
            else break;
        } else if (a == "--size") {
            auto v = value();
            if (!v) break;
            // Splits at the first 'x': "1280x720" gives "1280" and "720". With "1280x" the second
            // part is empty, and with "800x600x2" it is "600x2"; ToInt refuses both.
            auto x = v->find('x');
            auto w = x == std::string::npos ? std::nullopt : ToInt(v->substr(0, x));
            auto h = x == std::string::npos ? std::nullopt : ToInt(v->substr(x + 1));
            if (!w || !h || *w < 64 || *h < 64) {
                o.error = "--size needs WIDTHxHEIGHT, each at least 64";
                break;
            }
            o.width = *w;
            o.height = *h;
        } else {
            o.error = "unknown option " + a;
            break;
        }
    }
    return o;
}

}  // namespace App
