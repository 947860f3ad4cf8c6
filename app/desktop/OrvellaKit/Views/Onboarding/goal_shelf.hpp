// The goal step's shelf: the goal cards side by side in a horizontally scrolling row that shows
// about two and a half of them and comes to rest with a card at its leading edge. While the
// pointer is over it, arrow buttons at its edges move it by two cards; Left and Right move the
// keyboard focus from card to card, Home and End to the first and last, and the shelf scrolls to
// keep the focused card in view. The shelf only scrolls: the cards send their own events.
#pragma once

#include <QHBoxLayout>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

namespace orvella::kit::onboarding {

// The page an arrow moves to from `position` (the page at the leading edge; none at the start):
// two pages by `step` (-1 or +1), never past the second-to-last page; none when that arrow has
// nowhere to go. A position that names no page counts as the first page.
std::optional<std::string> goal_shelf_neighbor(const std::vector<std::string>& ids,
                                               const std::optional<std::string>& position,
                                               int step);

// A card's width on a shelf `visible` wide: two columns of five with 8-pixel gaps.
int goal_card_width(int visible);

class GoalShelf final : public QWidget {
  public:
    explicit GoalShelf(QWidget* parent = nullptr);

    // The row the cards live in, in page order; the caller reconciles it, then names the pages.
    QHBoxLayout& row() { return *row_; }
    // The pages' ids in the row's order (the card at index i of the row is page ids[i]).
    void set_pages(std::vector<std::string> ids);
    void set_arrow_labels(const QString& previous, const QString& next);

    // The page at the leading edge; none while the shelf rests at its start unasked.
    const std::optional<std::string>& position() const { return position_; }
    // Scrolls that page to the leading edge (as far as the row allows), animated unless the
    // style asks for no animation or `animated` is false.
    void set_position(const std::optional<std::string>& id, bool animated);

    QToolButton& previous_arrow() { return *previous_; }
    QToolButton& next_arrow() { return *next_; }
    QScrollArea& scroll_area() { return *scroll_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int pitch() const;
    int offset_of(std::size_t index) const;
    std::optional<std::size_t> index_of(const std::optional<std::string>& id) const;
    void lay_out_cards();
    void place_arrows();
    void update_arrows();
    void scroll_to(int value, bool animated);
    // The user turned the wheel: the page nearest the leading edge becomes the position, and the
    // shelf comes to rest on it once the wheel stops.
    void scrolled();
    void snap();
    // Keyboard focus moved to the card at `index`: bring it fully into view.
    void reveal(std::size_t index);
    void move_focus(std::size_t index);

    QScrollArea* scroll_;
    QWidget* content_;
    QHBoxLayout* row_;
    QToolButton* previous_;
    QToolButton* next_;
    QVariantAnimation* animation_;
    // Fires when scrolling by the user has come to rest.
    QTimer* settle_;
    std::vector<std::string> ids_;
    std::optional<std::string> position_;
    bool hovering_ = false;
};

}  // namespace orvella::kit::onboarding
