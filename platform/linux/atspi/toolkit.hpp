#pragma once

#include <string>
#include <string_view>

namespace orvik::linux_desktop {

// The toolkit an application names on the accessibility bus (its
// application object's ToolkitName and Version); empty when it does not say.
struct Toolkit {
    std::string name;
    std::string version;
};

// Whether an object marked so is on show. SHOWING says it: closed menus,
// unselected pages and popovers that are put away are VISIBLE without it.
// GTK 4 marks only its windows SHOWING and leaves hidden widgets out of its
// tree, so below a window VISIBLE says it there. Nothing marked neither is.
bool isShown(bool showing, bool visible, const Toolkit& toolkit);

// Whether a name is no name: the widget's type name ("GtkEntry", "AdwGizmo"),
// which GTK 4 gives an object that has none.
bool isTypeNameStandIn(std::string_view name, const Toolkit& toolkit);

// Whether the toolkit reports positions (extents, hit-test points) relative to
// its window even when asked for the screen's: GTK 4 does.
bool reportsWindowRelativePositions(const Toolkit& toolkit);

// Whether an object under one that manages its descendants (a tree view's
// cells) can be FOCUSED only while that container is too. GTK 3 marks the
// cell at a view's cursor FOCUSED only while the view has the focus, and
// marks the view FOCUSED then as well.
bool focusesManagedDescendantsOnlyWithContainer(const Toolkit& toolkit);

} // namespace orvik::linux_desktop
