// The control that gives a journal entry its sentiment: one button per option the core sent, side
// by side while every label fits on one line beside the others, stacked one above the other, each
// the control's full width, otherwise. Each button shows the option's symbol in its colour and its
// label; its background is the option's colour, strongest when selected, lighter while pressed and
// faint under the pointer. A click sends the option's own event; the selection shown is always the
// core's. Identifiers: the control's, then "." and the sentiment's name for each button.
#pragma once

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "app/core/documents/work/reaction.hpp"
#include "app/core/view/color.hpp"
#include "app/core/view/icon.hpp"
#include "app/desktop/OrvellaKit/Core/core_updater.hpp"
#include "lib/wire/boxed.hpp"

namespace orvella::kit {

struct SentimentChoice {
    std::string label;
    bool selected = false;
    documents::work::reaction::Sentiment value = documents::work::reaction::Sentiment::Neutral;
    view::icon::AppIcon icon = view::icon::AppIcon::SentimentNeutral;
    view::color::AppColor color = view::color::AppColor::SentimentNeutral;
    // Absent: the option cannot be chosen.
    std::optional<wire::Boxed<model::Event>> select;
    friend bool operator==(const SentimentChoice&, const SentimentChoice&) = default;
};

class SentimentButton;

class SentimentPicker final : public QWidget {
  public:
    SentimentPicker(CoreUpdater& updater, QString identifier, bool shows_label,
                    QWidget* parent = nullptr);
    void apply(const std::string& label, const std::vector<SentimentChoice>& choices);

    // True while the buttons stand one above the other.
    bool stacked() const { return stacked_; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    // The width the buttons need side by side, each label on one line.
    int row_width() const;
    void arrange(int width);

    CoreUpdater& updater_;
    QString identifier_;
    QLabel* label_;
    QWidget* frame_;
    QBoxLayout* buttons_layout_;
    std::vector<SentimentButton*> buttons_;
    std::vector<SentimentChoice> choices_;
    bool stacked_ = false;
};

}  // namespace orvella::kit
