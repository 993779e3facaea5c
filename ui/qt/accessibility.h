#pragma once
// What assistive technologies (a screen reader) see of the windows: decorative
// widgets left out, and the program made visible to a screen reader that
// starts after it.

class QObject;
class QWidget;

namespace tovrel {

/// Leaves `widget` out of its parent's accessible children: a picture that
/// only decorates and has nothing to say is then not announced at all.
void MarkDecorative(QWidget* widget);

/// Qt 6.4 reads the accessibility bus's IsEnabled and ScreenReaderEnabled flags
/// once, at start: a screen reader started later would never see the program.
/// This watches the flags (the org.a11y.Status properties on the session bus;
/// no wake-up until they change) and, when one turns on while Qt's bridge is
/// off, has the bridge read them again, so that it connects and publishes the
/// windows. Needs a build with Qt 6.4's private headers; without them, without
/// a session bus, and on Qt 6.8, which watches the flags itself, it does
/// nothing. `owner` ends the watch when destroyed.
void FollowScreenReaders(QObject* owner);

/// Whether a screen reader started after the program finds it, in this build.
bool CanFollowScreenReaders();

}  // namespace tovrel
