// The navigation entries of the sidebar, as cards (the tasks tile and the group tiles) or as
// compact rows when the column is narrow: the role's symbol, the figure and the title. They send
// nothing themselves: a click on an enabled entry runs its owner's action. The selection is the
// core's, so a click never checks or unchecks an entry by itself.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <optional>

#include "app/core/view/color.hpp"
#include "app/core/view/icon.hpp"
#include "app/desktop/OrvellaKit/Views/Sidebar/sidebar_models.hpp"

namespace orvella::kit::sidebar {

struct NavigationLook {
    view::icon::AppIcon icon = view::icon::AppIcon::Tasks;
    view::color::AppColor color = view::color::AppColor::Tasks;
    QString title;
    CountModel count;
    bool selected = false;
    bool enabled = true;
    // A dragged contact hovers over the entry and may be dropped on it.
    bool drop_target = false;
    friend bool operator==(const NavigationLook&, const NavigationLook&) = default;
};

// A card's colours: selected, it fills with the group's colour; with nothing to count it is an
// empty slot with a dashed outline; otherwise the tile surface. A drop target that is not
// selected has the group's colour at 40 % behind its usual text and symbol.
struct TileColors {
    QColor background;
    QColor text;
    QColor icon;
    std::optional<QColor> outline;
};
TileColors tile_colors(const NavigationLook& look, const QPalette& palette);

// The base of both: the look, the accessible name and value, and the core's selection.
class NavigationEntry : public QAbstractButton {
  public:
    explicit NavigationEntry(const QString& identifier, QWidget* parent = nullptr);
    void apply(const NavigationLook& look);
    // Shows or stops showing the drop-target look, keeping the rest.
    void show_drop_target(bool drop_target);
    const NavigationLook& look() const { return look_; }

  protected:
    void nextCheckState() override {}

  private:
    NavigationLook look_;
};

class SidebarTile final : public NavigationEntry {
  public:
    using NavigationEntry::NavigationEntry;
    QSize sizeHint() const override;
    // Narrower than a card: the column switches to rows before a card gets this narrow.
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

class SidebarNavigationRow final : public NavigationEntry {
  public:
    using NavigationEntry::NavigationEntry;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace orvella::kit::sidebar
