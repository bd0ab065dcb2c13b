/*
 * Works out from the arguments and the environment which display systems Qt would try, then probes
 * those that have a name by opening a connection and closing it at once. The requested platform
 * list becomes two flags, one for X and one for Wayland, and a single successful probe is enough
 * to report no problem. The Wayland question on its own reads the same list but connects to
 * nothing. No state is kept, so each call reads the environment afresh.
 */
#include "ui/displaycheck.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::string environment(const char *name)
{
    // An unset variable gives null, from which no std::string may be built; it becomes "", so
    // callers treat unset and empty alike.
    const char *value = std::getenv(name);
    return value ? value : "";
}

// -platform NAME or --platform=NAME, as Qt reads it; else QT_QPA_PLATFORM.
std::string platformAsked(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // As the last argument the option has no value to return, and the environment decides
        // unless a later test matches.
        if ((arg == "-platform" || arg == "--platform") && i + 1 < argc)
            return argv[i + 1];
        for (const std::string_view prefix : {"-platform=", "--platform="}) {
            if (arg.starts_with(prefix))
                return std::string(arg.substr(prefix.size()));
        }
    }
    return environment("QT_QPA_PLATFORM");
}

// The plugins of a list such as "wayland;xcb:option", without their options.
std::vector<std::string> pluginsOf(const std::string &platform)
{
    std::vector<std::string> plugins;
    std::string_view rest = platform;
    while (!rest.empty()) {
        const std::string_view entry = rest.substr(0, rest.find(';'));
        // Takes the semicolon along with the entry. The last entry has none, hence the min:
        // "wayland;xcb:option" loses 8 characters, then min(10, 11) = 10, which empties it and
        // ends the loop.
        rest.remove_prefix(std::min(rest.size(), entry.size() + 1));
        if (!entry.empty())
            plugins.emplace_back(entry.substr(0, entry.find(':')));
    }
    return plugins;
}

bool xDisplayOpens()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, so the error is asked for separately and the
    // disconnect is due either way.
    const bool opened = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return opened;
}

// A compositor listens on a socket in the runtime folder, or at the path given.
bool waylandDisplayOpens(const std::string &name)
{
    const std::string path = name.starts_with('/') ? name : environment("XDG_RUNTIME_DIR") + '/' + name;
    sockaddr_un address{};
    // A path that fills the array would leave no room for the final zero, which the zeroed address
    // supplies because memcpy copies only the characters.
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool opened = connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return opened;
}

std::string named(const std::string &display, const char *variable)
{
    return '"' + display + "\" (" + variable + ')';
}

} // namespace

std::string DisplayCheck::problem(int argc, char *argv[])
{
    const std::string asked = platformAsked(argc, argv);
    bool triesX = asked.empty(); // Qt's own choice: X, or Wayland first where one is named
    bool triesWayland = asked.empty();
    // One unknown plugin anywhere ends the check: "xcb;offscreen" returns empty without a probe.
    for (const std::string &plugin : pluginsOf(asked)) {
        if (plugin == "xcb")
            triesX = true;
        else if (plugin.starts_with("wayland"))
            triesWayland = true;
        else
            return {};
    }
    const std::string x = environment("DISPLAY");
    const std::string wayland = environment("WAYLAND_DISPLAY");
    const bool xNamed = triesX && !x.empty();
    const bool waylandNamed = triesWayland && !wayland.empty();
    if (!xNamed && !waylandNamed) {
        const char *variables = !triesWayland ? "DISPLAY" : !triesX ? "WAYLAND_DISPLAY" : "DISPLAY, WAYLAND_DISPLAY";
        return std::string("wse needs a graphical display and none is set (") + variables
               + "); wse-cli works without one.";
    }
    // X is not contacted once Wayland has answered.
    if ((waylandNamed && waylandDisplayOpens(wayland)) || (xNamed && xDisplayOpens()))
        return {};
    std::string tried;
    if (waylandNamed)
        tried = named(wayland, "WAYLAND_DISPLAY");
    if (xNamed)
        tried += (tried.empty() ? "" : " nor ") + named(x, "DISPLAY");
    return "wse could not open the display " + tried + "; wse-cli works without one.";
}

bool DisplayCheck::mayUseWayland(int argc, char *argv[])
{
    if (environment("WAYLAND_DISPLAY").empty())
        return false;
    const std::vector<std::string> plugins = pluginsOf(platformAsked(argc, argv));
    // An empty list means no platform was asked for, so the named display decides alone.
    return plugins.empty() || std::any_of(plugins.begin(), plugins.end(), [](const std::string &p) {
               return p.starts_with("wayland");
           });
}
