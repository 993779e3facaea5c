/*
 * Asks the X server and the window manager directly, through xcb, for what the program needs
 * beside Qt: the platform to start on, whether a compositor draws, window shapes, exact positions,
 * window states and desktops. Most of it goes over Qt's own connection, which `Connection` gives
 * as null when Qt does not run on X11. `XWaylandLook` opens a separate, short-lived connection for
 * questions asked while Qt runs on Wayland. Questions block until the reply is in, and the reply
 * is then freed here; changes are only queued by xcb, so they need a flush at the end.
 * `ChoosePlatform` has to run before the QGuiApplication is made, the rest after it.
 */
#include "ui/qt/x11_window.h"

#include <poll.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QGuiApplication>
#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRectF>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <array>
#include <chrono>
#include <cstdlib>  // free
#include <cstring>  // strcmp, strlen
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/qt/plasma_shell.h"

namespace tovrel {
namespace {

// Costs one round trip to the server per call, as nothing is cached. The 0 (only_if_exists) makes
// the server create an unknown name, so XCB_ATOM_NONE comes back only when the request itself
// fails.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

// Qt owns this connection: callers must neither close it nor take events from it. It needs the
// application object to exist.
xcb_connection_t* Connection() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers too, with no connection.
  return x11 != nullptr ? x11->connection() : nullptr;
}

// The one CARDINAL of a window's property, if it has one.
std::optional<uint32_t> Cardinal(xcb_connection_t* connection, xcb_window_t window,
                                 const char* name) {
  std::optional<uint32_t> value;
  const auto cookie =
      xcb_get_property(connection, 0, window, Atom(connection, name), XCB_ATOM_CARDINAL, 0, 1);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    // A missing property comes back with format 0, and one of another type with its real type and
    // no value bytes, so all three checks must hold before the value is read.
    if (reply->format == 32 && reply->type == XCB_ATOM_CARDINAL &&
        xcb_get_property_value_length(reply) >= 4) {
      value = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
    }
    std::free(reply);
  }
  return value;
}

// The ATOMs of a window's property (its _NET_WM_STATE), none without it.
QList<xcb_atom_t> Atoms(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  QList<xcb_atom_t> atoms;
  // The length counts 4-byte units, so at most 1024 atoms are read.
  const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    if (reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
      const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
      // The value's length is in bytes: 12 bytes are three atoms. The list copies them, so the
      // reply can be freed afterwards.
      atoms = QList<xcb_atom_t>(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
  }
  return atoms;
}

// The name the running window manager gives itself (_NET_WM_NAME of the
// _NET_SUPPORTING_WM_CHECK window), empty without one.
QByteArray WindowManagerName(xcb_connection_t* connection) {
  // The name takes two steps: a property of the first screen's root gives the window manager's
  // check window, and that window's own property holds the name.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  xcb_window_t check = XCB_WINDOW_NONE;
  auto cookie = xcb_get_property(connection, 0, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"),
                                 XCB_ATOM_WINDOW, 0, 1);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
      check = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    std::free(reply);
  }
  QByteArray name;
  if (check == XCB_WINDOW_NONE) return name;
  cookie = xcb_get_property(connection, 0, check, Atom(connection, "_NET_WM_NAME"),
                            Atom(connection, "UTF8_STRING"), 0, 64);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    if (reply->format == 8) {
      // The bytes have no terminating zero, so the length goes along; the request limits them to
      // 64 units, which is 256 bytes.
      name = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                        xcb_get_property_value_length(reply));
    }
    std::free(reply);
  }
  return name;
}

// "GNOME Shell" must match whole, while "Mutter" may stand anywhere in the name. An empty name,
// from a missing window manager, gives false.
bool IsMutter(const QByteArray& windowManager) {
  return windowManager == "GNOME Shell" || windowManager.contains("Mutter");
}

}  // namespace

// Works by setting the environment variable that Qt reads while the QGuiApplication is
// constructed, so a later call has no effect. A choice already made by variable or command line is
// left alone, and so is a session that offers only one of the two displays.
void ChoosePlatform(int argc, char** argv) {
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) return;
  }
  if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) {
    return;
  }
  // Qt tries the names in a list from left to right, so "wayland;xcb" falls back to X11 when the
  // Wayland plugin cannot start.
  qputenv("QT_QPA_PLATFORM", CompositorOffersPlasmaShell() ? "wayland;xcb" : "xcb");
}

bool OnXWayland() {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  // A newer XWayland (24) answers to an extension of its own name and gives
  // its outputs the compositor's names (Meta-0, DP-1)...
  constexpr std::string_view kExtension = "XWAYLAND";
  const auto cookie =
      xcb_query_extension(connection, static_cast<uint16_t>(kExtension.size()), kExtension.data());
  if (xcb_query_extension_reply_t* reply = xcb_query_extension_reply(connection, cookie, nullptr)) {
    const bool present = reply->present != 0;
    std::free(reply);
    if (present) return true;
  }
  // ...an older one (22) has no such extension and names its outputs
  // XWAYLAND0, XWAYLAND1...
  for (const QScreen* screen : QGuiApplication::screens()) {
    // One output with such a name is enough.
    if (screen->name().startsWith(QLatin1String("XWAYLAND"))) return true;
  }
  return false;
}

// Goes from the cheapest answer to the dearest: Qt's platform name needs no server, and on
// XWayland a compositor draws by definition, so the selections are asked for only on a plain X
// server.
bool CompositorRuns() {
  if (QGuiApplication::platformName() == QLatin1String("wayland")) return true;
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  if (OnXWayland()) return true;
  // A compositing manager owns the selection of the screens it draws.
  const int screens = xcb_setup_roots_length(xcb_get_setup(connection));
  // With two screens, _NET_WM_CM_S0 and then _NET_WM_CM_S1 are asked for; the first one with an
  // owner ends the search.
  for (int screen = 0; screen < screens; ++screen) {
    const std::string name = "_NET_WM_CM_S" + std::to_string(screen);
    const auto cookie = xcb_get_selection_owner(connection, Atom(connection, name.c_str()));
    if (xcb_get_selection_owner_reply_t* reply =
            xcb_get_selection_owner_reply(connection, cookie, nullptr)) {
      const bool owned = reply->owner != XCB_WINDOW_NONE;
      std::free(reply);
      if (owned) return true;
    }
  }
  return false;
}

namespace {

// Sets one kind of the X window's shape to `region`, in the X server's pixels;
// an empty region gives back the whole window.
void SetShape(QWidget* window, xcb_shape_kind_t kind, const QRegion& region) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  // Since empty means unshaped, a caller cannot hide a window by passing an empty region: the
  // window would come back whole.
  if (region.isEmpty()) {
    // The whole window, as before any shape of this kind was set.
    xcb_shape_mask(connection, XCB_SHAPE_SO_SET, kind, id, 0, 0, XCB_PIXMAP_NONE);
  } else {
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(static_cast<size_t>(region.rectCount()));
    for (const QRect& rect : region) {
      // The protocol's rectangles have 16-bit fields, so positions must lie within -32768 to 32767
      // and sizes within 65535. They count from the window's own top left corner.
      rectangles.push_back({static_cast<int16_t>(rect.x()), static_cast<int16_t>(rect.y()),
                            static_cast<uint16_t>(rect.width()),
                            static_cast<uint16_t>(rect.height())});
    }
    // UNSORTED promises the server nothing about the order of the rectangles, so any region will
    // do.
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_UNSORTED, id, 0, 0,
                         static_cast<uint32_t>(rectangles.size()), rectangles.data());
  }
  // Without the flush the request could wait in xcb's buffer until something else is sent.
  xcb_flush(connection);
}

}  // namespace

// True under XWayland as well, as long as Qt itself uses its X11 platform.
bool OnX11() {
  return Connection() != nullptr;
}

// The bounding shape limits both what is seen of the window and where it takes clicks.
void SetBoundingShape(QWidget* window, const QRegion& devicePixels) {
  SetShape(window, XCB_SHAPE_SK_BOUNDING, devicePixels);
}

// The input shape limits only where the window takes clicks; what is drawn stays the same.
void SetInputShape(QWidget* window, const QRegion& devicePixels) {
  SetShape(window, XCB_SHAPE_SK_INPUT, devicePixels);
}

// Passes the position on as it is, without Qt's scaling. The window manager may intercept the
// request for a window it manages, so the final place is its decision.
void MoveInDevicePixels(QWidget* window, QPoint devicePixels) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  // A negative position survives the cast: -10 becomes 0xFFFFFFF6, which the server reads as -10
  // again. The values must stand in the order of the mask's bits, x before y.
  const uint32_t position[] = {static_cast<uint32_t>(devicePixels.x()),
                               static_cast<uint32_t>(devicePixels.y())};
  xcb_configure_window(connection, static_cast<xcb_window_t>(window->winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
  xcb_flush(connection);
}

namespace {

// A connection of its own to the XWayland beside Qt's Wayland platform, for a
// look at what the compositor tells its X clients: Qt has none to it there.
class XWaylandLook {
 public:
  // Each early return leaves `screen_` null, which makes `Open` false. Callers must ask `Open`
  // first, because `Root` and `Visual` dereference `screen_`.
  XWaylandLook() {
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        qEnvironmentVariableIsEmpty("DISPLAY") || QGuiApplication::primaryScreen() == nullptr) {
      return;
    }
    // xcb_connect never gives null: a failed attempt is an object too, recognised by its error
    // state, and the destructor must release it just the same.
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_) != 0) return;
    // Points into the connection's own setup data, so it is valid only until the disconnect.
    screen_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    // XWayland's pixels are the layout's, or device pixels where KWin lets X
    // programs scale themselves: its root's width against the screens' says which.
    const int virtualWidth = QGuiApplication::primaryScreen()->virtualGeometry().width();
    // A root 3840 wide over screens 1920 wide in all gives 2; equal widths give 1. Without a width
    // the ratio stays 0 and `Open` is false, so nobody divides by it.
    if (virtualWidth > 0) ratio_ = static_cast<qreal>(screen_->width_in_pixels) / virtualWidth;
  }
  ~XWaylandLook() {
    if (connection_ != nullptr) xcb_disconnect(connection_);
  }
  // A copy would close the same connection a second time.
  XWaylandLook(const XWaylandLook&) = delete;
  XWaylandLook& operator=(const XWaylandLook&) = delete;

  bool Open() const { return screen_ != nullptr && ratio_ > 0; }
  xcb_connection_t* Connection() const { return connection_; }
  xcb_window_t Root() const { return screen_->root; }
  xcb_visualid_t Visual() const { return screen_->root_visual; }
  /// XWayland's pixels to a layout pixel.
  qreal Ratio() const { return ratio_; }

 private:
  xcb_connection_t* connection_ = nullptr;
  const xcb_screen_t* screen_ = nullptr;
  qreal ratio_ = 0;
};

// The first four CARDINALs of a window's property, if it has them.
std::optional<std::array<uint32_t, 4>> FourCardinals(xcb_connection_t* connection,
                                                     xcb_window_t window, xcb_atom_t property) {
  std::optional<std::array<uint32_t, 4>> values;
  const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 4);
  if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
    // Four values of 4 bytes make 16; a shorter property counts as none. A longer one is read only
    // up to its fourth value.
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 16) {
      const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(reply));
      values = std::array<uint32_t, 4>{v[0], v[1], v[2], v[3]};
    }
    std::free(reply);
  }
  return values;
}

// Replaces the property's whole list, so atoms that were there before are lost. Flushing is left
// to the caller.
void SetAtoms(xcb_connection_t* connection, xcb_window_t window, const char* property,
              std::initializer_list<const char*> names) {
  std::vector<xcb_atom_t> atoms;
  for (const char* name : names) atoms.push_back(Atom(connection, name));
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, property),
                      XCB_ATOM_ATOM, 32, static_cast<uint32_t>(atoms.size()), atoms.data());
}

void SetCardinal(xcb_connection_t* connection, xcb_window_t window, const char* property,
                 uint32_t value) {
  // xcb copies the data before it returns, so the address of a parameter will do.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, property),
                      XCB_ATOM_CARDINAL, 32, 1, &value);
}

// Waits up to `timeout` for the window manager to set `property` on `window`
// (which selects property changes) and gives its four CARDINALs.
std::optional<std::array<uint32_t, 4>> AwaitFourCardinals(xcb_connection_t* connection,
                                                          xcb_window_t window, xcb_atom_t property,
                                                          std::chrono::milliseconds timeout) {
  // Throws away every event it reads, so it may run only on a connection of its own; on Qt's it
  // would swallow Qt's events. The steady clock keeps the deadline in place when the system time
  // is changed.
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // The queue is emptied before each sleep: an event that xcb has already read from the socket
    // would not wake `poll`.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      // The mask drops the top bit, which marks events sent by another client.
      const bool set = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                       reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == property;
      std::free(event);
      // The first notice about the property ends the wait, even if it then does not hold four
      // values.
      if (set) return FourCardinals(connection, window, property);
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A broken connection must end the loop too, or it would go on until the deadline with nothing
    // to come.
    if (left.count() <= 0 || xcb_connection_has_error(connection) != 0) return std::nullopt;
    pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
    // May return early, on a signal or another event; the loop then works out the time left. With
    // 500 ms allowed and an unrelated event after 20, it sleeps for up to 480 more.
    poll(&readable, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

std::optional<QRect> XWaylandWorkArea() {
  const XWaylandLook look;
  if (!look.Open()) return std::nullopt;
  xcb_connection_t* connection = look.Connection();
  const auto area = FourCardinals(connection, look.Root(), Atom(connection, "_NET_WORKAREA"));
  if (!area) return std::nullopt;
  // The first desktop's area, from XWayland's pixels into the layout's.
  const qreal r = look.Ratio();
  // Rounds outwards to whole pixels: at a ratio of 1.5, an area 2560 wide from 0 is 1706.67 and
  // becomes 1707.
  return QRectF((*area)[0] / r, (*area)[1] / r, (*area)[2] / r, (*area)[3] / r).toAlignedRect();
}

// Finds the frame's widths by experiment: it maps an invisible dialog, lets the window manager put
// a frame on it and reads the extents it reports. The caller is blocked meanwhile, for up to half
// a second when no answer comes, and each call does it all anew.
std::optional<QMargins> XWaylandDialogFrame() {
  const XWaylandLook look;
  if (!look.Open()) return std::nullopt;
  xcb_connection_t* connection = look.Connection();
  // A dialog of the settings dialog's size, never seen (fully transparent),
  // never focused, and out of the taskbar, the pager and the switcher.
  const xcb_window_t probe = xcb_generate_id(connection);
  // Selected at creation, before the window is mapped, so that the notice about the extents cannot
  // be missed.
  const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, look.Root(), 0, 0, 240, 98, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, look.Visual(), XCB_CW_EVENT_MASK, &events);
  // This and the properties below must be set before the mapping, when the window manager reads
  // them to decide how to treat the window.
  SetAtoms(connection, probe, "_NET_WM_WINDOW_TYPE", {"_NET_WM_WINDOW_TYPE_DIALOG"});
  SetAtoms(connection, probe, "_NET_WM_STATE",
           {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
            "_KDE_NET_WM_STATE_SKIP_SWITCHER"});
  SetCardinal(connection, probe, "_NET_WM_WINDOW_OPACITY", 0);
  SetCardinal(connection, probe, "_NET_WM_USER_TIME", 0);  // not to be activated
  // WM_HINTS has nine fields, the first of which tells which others count. Only the input field is
  // marked, so the zeros after it mean nothing.
  const uint32_t noInput[9] = {1 /* InputHint */, 0 /* input: no */};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, probe, XCB_ATOM_WM_HINTS,
                      XCB_ATOM_WM_HINTS, 32, 9, noInput);
  xcb_map_window(connection, probe);
  xcb_flush(connection);
  // KWin answers within a frame or two (about 20 ms).
  const auto extents = AwaitFourCardinals(connection, probe, Atom(connection, "_NET_FRAME_EXTENTS"),
                                          std::chrono::milliseconds(500));
  // Done before the answer is looked at, so the probe goes away on both paths.
  xcb_destroy_window(connection, probe);
  xcb_flush(connection);
  if (!extents) return std::nullopt;
  // left, right, top, bottom, from XWayland's pixels into the layout's.
  const auto layout = [r = look.Ratio()](uint32_t v) { return qRound(v / r); };
  // QMargins takes left, top, right, bottom, so the second and third extents change places: 2, 2,
  // 60, 8 at a ratio of 2 gives the margins 1, 30, 1, 4.
  return QMargins(layout((*extents)[0]), layout((*extents)[2]), layout((*extents)[1]),
                  layout((*extents)[3]));
}

// Writes the state property itself, which a window manager takes over when the window is mapped,
// so this belongs before the window is shown.
void SkipTaskbarPagerAndSwitcher(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());  // creates the native window

  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  // The states already set are read first, because the write below replaces the whole list.
  QList<xcb_atom_t> atoms = Atoms(connection, id, state);
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                           "_KDE_NET_WM_STATE_SKIP_SWITCHER"}) {
    const xcb_atom_t atom = Atom(connection, name);
    if (atom != XCB_ATOM_NONE && !atoms.contains(atom)) atoms.append(atom);
  }
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.constData());
  // The window manager's name is asked for only when the window is a dialog. Other windows, and
  // dialogs under other window managers, keep their type.
  if (window->windowType() == Qt::Dialog && IsMutter(WindowManagerName(connection))) {
    const xcb_atom_t utility = Atom(connection, "_NET_WM_WINDOW_TYPE_UTILITY");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id,
                        Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &utility);
  }
  xcb_flush(connection);
}

// Has two ways: a hidden window gets its state property rewritten, a visible one has the window
// manager asked. In the second case the change comes later, if the window manager grants it.
void SetKeepAbove(QWidget* window, bool above) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(connection, "_NET_WM_STATE");
  const xcb_atom_t aboveAtom = Atom(connection, "_NET_WM_STATE_ABOVE");
  QList<xcb_atom_t> atoms = Atoms(connection, id, state);
  // Removing first and then adding leaves the atom in the list once or not at all, whatever was
  // there.
  atoms.removeAll(aboveAtom);
  if (above) atoms.append(aboveAtom);
  if (!window->isVisible()) {
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        static_cast<uint32_t>(atoms.size()), atoms.constData());
  } else {
    // A mapped window's state belongs to the window manager: it is asked.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = state;
    event.data.data32[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
    event.data.data32[1] = aboveAtom;
    event.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    // Sent to the root window, with the masks a window manager listens for there; `event.window`
    // tells it which window is meant.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
  xcb_flush(connection);
}

// Answers true only when both desktops are known and differ: a window on 2 while 0 is shown gives
// true. Without a connection or either property the answer is false, and so it is for a window on
// all desktops.
bool OnAnotherDesktop(QWidget* window) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return false;
  constexpr uint32_t kAllDesktops = 0xFFFFFFFF;
  const auto desktop =
      Cardinal(connection, static_cast<xcb_window_t>(window->winId()), "_NET_WM_DESKTOP");
  if (!desktop || *desktop == kAllDesktops) return false;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  const auto current = Cardinal(connection, root, "_NET_CURRENT_DESKTOP");
  return current && *current != *desktop;
}

}  // namespace tovrel
