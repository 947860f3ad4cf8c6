/*
 * Builds one column whose items keep a fixed order: heading, guidance, the content's slot, the
 * failure text and the command row. set_content relies on that order to find the slot by its
 * index, and order_tab_chain relies on add_command having made a first button to put the content
 * before. A Return press that climbs up from the children unhandled ends in keyPressEvent, which
 * triggers the button last added as primary.
 */
#include "app/desktop/OrvellaKit/Views/Onboarding/onboarding_stage_view.hpp"

#include <QKeyEvent>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Views/Workspace/tab_chain.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::onboarding {

namespace {

constexpr int stage_spacing = 16;

// The stage's column: as wide as the stage allows wherever the window has room, narrower only
// where the window is.
class StageColumn final : public QWidget {
  public:
    explicit StageColumn(int width) : width_(width) {
        setMaximumWidth(width);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    }
    // The outer layout centres this column, and an aligned item gets its size hint instead of the
    // full width. Giving the maximum as the hint makes the column fill up to it, whatever its
    // contents ask for.
    QSize sizeHint() const override { return {width_, QWidget::sizeHint().height()}; }

  private:
    int width_;
};

}  // namespace

OnboardingStageView::OnboardingStageView(std::string_view heading_identifier, int max_width,
                                         QWidget* parent)
    : QWidget(parent),
      max_width_(max_width),
      heading_(new QLabel),
      guidance_(new ProseText),
      column_(nullptr),
      failure_(error_text(qid(identifiers::onboarding_stage::failure_text))),
      commands_(new QHBoxLayout) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(stage_spacing, stage_spacing, stage_spacing, stage_spacing);
    auto* column = new StageColumn(max_width);
    outer->addWidget(column, 1, Qt::AlignHCenter);
    column_ = new QVBoxLayout(column);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(stage_spacing);
    heading_->setObjectName(qid(heading_identifier));
    auto font = heading_->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.6);
    heading_->setFont(font);
    heading_->setWordWrap(true);
    column_->addWidget(heading_);
    style::show_secondary(*guidance_);
    column_->addWidget(guidance_);
    // The content's place until a screen sets it.
    column_->addStretch(1);
    column_->addWidget(failure_);
    commands_->setSpacing(stage_spacing);
    commands_->addStretch(1);
    column_->addLayout(commands_);
}

void OnboardingStageView::apply_failure(const std::optional<std::string>& failure) {
    failure_->apply(failure.value_or(""));
}

void OnboardingStageView::apply_header(const std::string& heading, const std::string& guidance) {
    const auto text = QString::fromStdString(heading);
    if (heading_->text() != text) {
        heading_->setText(text);
        heading_->setAccessibleName(text);
    }
    guidance_->apply(guidance);
}

// The slot is index 2, after the heading at 0 and the guidance at 1. takeAt hands the item over,
// so it is deleted here. Call this once: a second call would remove only the earlier content's
// layout item and leave that widget in the column.
void OnboardingStageView::set_content(QWidget* content) {
    // Between the header and the commands, in the stretch's place.
    auto* placeholder = column_->takeAt(2);
    delete placeholder;
    column_->insertWidget(2, content, 1);
}

CommandButton* OnboardingStageView::add_command(CoreUpdater& updater, std::string_view identifier,
                                                bool primary) {
    auto* button = new CommandButton(updater, qid(identifier));
    // Outside a dialog a button pressed with Return is one that has the focus: each its own.
    button->setAutoDefault(true);
    button->setMinimumHeight(button->sizeHint().height() + 8);
    if (primary) {
        button->setDefault(true);
        primary_ = button;
    }
    // The first button added marks where order_tab_chain puts the content's widgets.
    if (first_command_ == nullptr) {
        first_command_ = button;
    }
    commands_->addWidget(button);
    return button;
}

void OnboardingStageView::order_tab_chain(std::vector<QWidget*> content) {
    // The same widgets in a new order count as a change. Before the first button exists the list
    // is not stored, so a later call with it still takes effect.
    if (content == tab_chain_ || first_command_ == nullptr) {
        return;
    }
    tab_chain_ = std::move(content);
    workspace::tab_before(*first_command_, tab_chain_);
}

void OnboardingStageView::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier, so that one is masked out; Return with
    // Shift, Ctrl or Alt goes to the base class.
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && primary_ != nullptr) {
        primary_->trigger();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace orvella::kit::onboarding
