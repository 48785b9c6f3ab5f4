#include "xserver.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace ruktest {

namespace {

Display* native(void* connection)
{
    return static_cast<Display*>(connection);
}

// A window may go away between listing it and asking about it; that is no error here.
int ignore_errors(Display*, XErrorEvent*)
{
    return 0;
}

std::string on_path(const char* program)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path != nullptr && *path != 0 ? path : "/usr/local/bin:/usr/bin:/bin";
    std::size_t from = 0;
    for (;;) {
        const std::size_t end = dirs.find(':', from);
        std::string dir = dirs.substr(from, end == std::string::npos ? end : end - from);
        std::string candidate = (dir.empty() ? "." : dir) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (end == std::string::npos)
            return {};
        from = end + 1;
    }
}

// The window's title: the UTF-8 one that SDL sets, else the plain one.
std::string title_of(Display* d, Window w)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    std::string title;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 1024, False, utf8, &type,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && type == utf8) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
        return title;
    }
    if (data != nullptr)
        XFree(data);
    char* name = nullptr;
    if (XFetchName(d, w, &name) && name != nullptr) {
        title = name;
        XFree(name);
    }
    return title;
}

// The code points of UTF-8 text; a byte that starts no character stands for itself.
std::vector<unsigned long> code_points(const std::string& text)
{
    std::vector<unsigned long> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
        unsigned long point = more == 0 ? lead : lead & (0x3Fu >> more);
        std::size_t j = i + 1;
        for (; j < text.size() && j <= i + std::size_t(more); j++)
            point = (point << 6) | (static_cast<unsigned char>(text[j]) & 0x3Fu);
        points.push_back(point);
        i = j;
    }
    return points;
}

int shift_of(unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
        mask >>= 1;
        shift++;
    }
    return shift;
}

}  // namespace

bool near(rgb a, rgb b, int tolerance)
{
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

rgb screenshot::at(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return {-1, -1, -1};
    return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
}

int screenshot::count(box area, const std::function<bool(rgb)>& test) const
{
    int found = 0;
    for (int y = area.top; y < area.bottom; y++) {
        for (int x = area.left; x < area.right; x++) {
            if (test(at(x, y)))
                found++;
        }
    }
    return found;
}

bool screenshot::save(const std::string& path) const
{
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (const rgb& p : pixels) {
        const char bytes[3] = {char(p.r), char(p.g), char(p.b)};
        out.write(bytes, 3);
    }
    return bool(out);
}

xserver::~xserver()
{
    if (!home.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    }
    if (connection != nullptr)
        XCloseDisplay(native(connection));
    // Ended in order, so that it takes its lock file and socket with it.
    if (xvfb.running()) {
        xvfb.signal(SIGTERM);
        xvfb.wait_exit(5s);
    }
}

bool xserver::start(std::string& why)
{
    const std::string program = on_path("Xvfb");
    if (program.empty()) {
        why = "Xvfb is not installed (scripts/setup installs it)";
        return false;
    }
    const char* tmp = std::getenv("TMPDIR");
    std::string folder =
        std::string(tmp != nullptr && *tmp != 0 ? tmp : "/tmp") + "/ruk_gui_home_XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        why = "no scratch folder in " + folder;
        return false;
    }
    home = folder;

    XSetErrorHandler(ignore_errors);
    // The display's number is chosen here rather than by Xvfb's -displayfd, which takes the
    // lowest number whose socket is free in this network namespace and writes no lock file:
    // the Xvfbs of tests run side by side in namespaces of their own could then share a
    // number, and the socket file in /tmp/.X11-unix, through which a program in yet another
    // namespace (the tests of tables on the network) reaches its display, would lead to
    // either. A number given on the command line is locked (/tmp/.X<n>-lock) by the Xvfb that
    // takes it; numbers with a lock or a socket file are passed over, from one of this
    // process's own on, above the low ones that -displayfd hands out.
    const int first = 100 + int(getpid() % 800);
    for (int n = first; n < first + 100; n++) {
        const std::string number = std::to_string(n);
        if (std::filesystem::exists("/tmp/.X" + number + "-lock") ||
            std::filesystem::exists("/tmp/.X11-unix/X" + number))
            continue;
        if (!xvfb.start(program.c_str(),
                        {":" + number, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, why))
            return false;
        // Up once it takes a connection; an Xvfb that found the number taken ends at once.
        Display* d = nullptr;
        eventually(
            [&] {
                return (d = XOpenDisplay((":" + number).c_str())) != nullptr ||
                       xvfb.wait_exit(0ms).has_value();
            },
            10s);
        if (d != nullptr) {
            display = ":" + number;
            connection = d;
            return true;
        }
        if (xvfb.running()) {
            why =
                "Xvfb on :" + number + " took no connection within 10 s; its output: " + xvfb.log();
            return false;
        }
    }
    why = "no free display from :" + std::to_string(first) + " on";
    return false;
}

void xserver::attach(child_process& program) const
{
    program.headless = false;
    program.environment.push_back("DISPLAY=" + display);
    // Only X: a Wayland display of the caller's must not take the windows.
    program.environment.push_back("WAYLAND_DISPLAY=");
    program.environment.push_back("SDL_VIDEODRIVER=x11");
    program.environment.push_back("XDG_CONFIG_HOME=" + config());
    program.environment.push_back("XDG_STATE_HOME=" + state());
}

std::vector<xwindow> xserver::windows()
{
    std::vector<xwindow> found;
    Display* d = native(connection);
    if (d == nullptr)
        return found;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count))
        return found;
    // Bottom first, which without a window manager is the order the windows came in.
    for (unsigned int i = 0; i < count; i++) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(d, children[i], &a) || a.map_state != IsViewable)
            continue;
        found.push_back({children[i], title_of(d, children[i]), a.x, a.y, a.width, a.height});
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

std::optional<xwindow> xserver::wait_window(const std::function<bool(const xwindow&)>& test,
                                            std::chrono::milliseconds limit)
{
    std::optional<xwindow> result;
    eventually(
        [&] {
            for (const xwindow& w : windows()) {
                if (test(w)) {
                    result = w;
                    return true;
                }
            }
            return false;
        },
        limit);
    return result;
}

std::optional<xwindow> xserver::wait_window(const std::string& title,
                                            std::chrono::milliseconds limit)
{
    return wait_window([&](const xwindow& w) { return w.title == title; }, limit);
}

bool xserver::wait_gone(unsigned long id, std::chrono::milliseconds limit)
{
    return eventually(
        [&] {
            for (const xwindow& w : windows()) {
                if (w.id == id)
                    return false;
            }
            return true;
        },
        limit);
}

bool xserver::wait_focus(unsigned long id, std::chrono::milliseconds limit)
{
    Display* d = native(connection);
    return d != nullptr && eventually(
                               [&] {
                                   Window focus = None;
                                   int revert = 0;
                                   XGetInputFocus(d, &focus, &revert);
                                   return focus == Window(id);
                               },
                               limit);
}

screenshot xserver::shot()
{
    screenshot s;
    Display* d = native(connection);
    if (d == nullptr)
        return s;
    const int screen = DefaultScreen(d);
    const int width = DisplayWidth(d, screen);
    const int height = DisplayHeight(d, screen);
    XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, unsigned(width), unsigned(height),
                              AllPlanes, ZPixmap);
    if (image == nullptr)
        return s;
    const int rs = shift_of(image->red_mask);
    const int gs = shift_of(image->green_mask);
    const int bs = shift_of(image->blue_mask);
    s.width = width;
    s.height = height;
    s.pixels.reserve(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; y++) {
        for (int x = 0; x < width; x++) {
            const unsigned long p = XGetPixel(image, x, y);
            s.pixels.push_back({int((p & image->red_mask) >> rs),
                                int((p & image->green_mask) >> gs),
                                int((p & image->blue_mask) >> bs)});
        }
    }
    XDestroyImage(image);
    return s;
}

bool xserver::wait_screen(const std::function<bool(const screenshot&)>& test,
                          std::chrono::milliseconds limit, screenshot* last)
{
    screenshot taken;
    const bool passed = eventually(
        [&] {
            taken = shot();
            return test(taken);
        },
        limit);
    if (last != nullptr)
        *last = std::move(taken);
    return passed;
}

bool xserver::xdotool(const std::vector<std::string>& args)
{
    static const std::string program = on_path("xdotool");
    if (program.empty())
        return false;
    child_process run;
    run.environment.push_back("DISPLAY=" + display);
    std::string why;
    if (!run.start(program.c_str(), args, why))
        return false;
    auto status = run.wait_exit(10s);
    return status && status->exited && status->code == 0;
}

bool xserver::click(int x, int y)
{
    // The X server takes the motion and the button in order, so the click lands where the
    // pointer has gone. (Waiting for the motion with --sync never ends when the pointer is
    // there already.)
    return xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

bool xserver::click_all(const std::vector<std::pair<int, int>>& points)
{
    std::vector<std::string> args;
    for (const auto& [x, y] : points) {
        // xdotool waits 100 ms after each click unless told otherwise.
        for (std::string arg : {std::string("mousemove"), std::to_string(x), std::to_string(y),
                                std::string("click"), std::string("--delay"), std::string("0"),
                                std::string("1"), std::string("sleep"), std::string("0.002")})
            args.push_back(arg);
    }
    return xdotool(args);
}

bool xserver::bind_keys(const std::string& text)
{
    Display* d = native(connection);
    if (d == nullptr)
        return false;
    int low = 0, high = 0;
    XDisplayKeycodes(d, &low, &high);
    for (unsigned long point : code_points(text)) {
        if (point < 0x20)
            continue;
        // Latin-1 characters are their own keysyms; the others are 0x1000000 + the point.
        const KeySym sym = point < 0x100 ? KeySym(point) : KeySym(0x1000000 + point);
        // Read from the server each time: Xlib's own copy of the keymap follows a change
        // only once it reads the notice of it.
        int per = 0;
        KeySym* map = XGetKeyboardMapping(d, KeyCode(low), high - low + 1, &per);
        if (map == nullptr)
            return false;
        const std::size_t count = std::size_t(high - low + 1) * std::size_t(per);
        const bool on_a_key = std::find(map, map + count, sym) != map + count;
        int spare = 0;
        for (int code = high; code >= low && spare == 0 && !on_a_key; code--) {
            const KeySym* syms = map + std::size_t(code - low) * std::size_t(per);
            if (std::all_of(syms, syms + per, [](KeySym s) { return s == NoSymbol; }))
                spare = code;
        }
        XFree(map);
        if (on_a_key)
            continue;
        if (spare == 0)
            return false;
        KeySym bound = sym;
        XChangeKeyboardMapping(d, spare, 1, &bound, 1);
        XSync(d, False);
    }
    return true;
}

bool xserver::type(const std::string& text)
{
    return bind_keys(text) && xdotool({"type", "--delay", "20", text});
}

bool xserver::key(const std::string& keys)
{
    return xdotool({"key", keys});
}

bool xserver::wheel(int x, int y, int steps)
{
    // X reports each step of the wheel as a click of button 4 (up) or 5 (down).
    return steps == 0 ||
           xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "--repeat",
                    std::to_string(std::abs(steps)), "--delay", "20", steps < 0 ? "4" : "5"});
}

bool xserver::resize(unsigned long id, int width, int height)
{
    return xdotool(
        {"windowsize", std::to_string(id), std::to_string(width), std::to_string(height)});
}

bool xserver::move(unsigned long id, int x, int y)
{
    return xdotool({"windowmove", std::to_string(id), std::to_string(x), std::to_string(y)});
}

bool xserver::close_window(unsigned long id)
{
    Display* d = native(connection);
    if (d == nullptr)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = long(XInternAtom(d, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    const bool sent = XSendEvent(d, Window(id), False, NoEventMask, &event) != 0;
    XSync(d, False);
    return sent;
}

unsigned long xserver::open_window(int x, int y, int width, int height)
{
    Display* d = native(connection);
    if (d == nullptr)
        return 0;
    const Window made = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, unsigned(width),
                                            unsigned(height), 0, 0, 0xFFFFFF);
    XMapWindow(d, made);
    XSync(d, False);
    return made;
}

bool xserver::give_keyboard(unsigned long id)
{
    Display* d = native(connection);
    if (d == nullptr)
        return false;
    XSetInputFocus(d, Window(id), RevertToPointerRoot, CurrentTime);
    XSync(d, False);
    return true;
}

bool xserver::urgent(unsigned long id)
{
    Display* d = native(connection);
    XWMHints* hints = d != nullptr ? XGetWMHints(d, Window(id)) : nullptr;
    if (hints == nullptr)
        return false;
    const bool set = (hints->flags & XUrgencyHint) != 0;
    XFree(hints);
    return set;
}

std::string xserver::window_class(unsigned long id)
{
    Display* d = native(connection);
    XClassHint hint{};
    if (d == nullptr || !XGetClassHint(d, Window(id), &hint))
        return {};
    std::string result = hint.res_class != nullptr ? hint.res_class : "";
    if (hint.res_name != nullptr)
        XFree(hint.res_name);
    if (hint.res_class != nullptr)
        XFree(hint.res_class);
    return result;
}

std::vector<unsigned long> xserver::cardinals(unsigned long id, const std::string& property)
{
    std::vector<unsigned long> values;
    Display* d = native(connection);
    if (d == nullptr)
        return values;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // Up to a million numbers: an icon of 1024 by 1024 pixels.
    if (XGetWindowProperty(d, Window(id), XInternAtom(d, property.c_str(), False), 0, 1L << 20,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data != nullptr && type == XA_CARDINAL && format == 32) {
        // Xlib hands out 32-bit items as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        values.assign(items, items + count);
    }
    if (data != nullptr)
        XFree(data);
    return values;
}

}  // namespace ruktest
