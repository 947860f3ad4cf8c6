#include "app/desktop/OrvellaKit/Views/Workflows/action_workflow_view.hpp"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace ids = identifiers::workspace_action;

namespace {

// Room for what the sheet shows around its form before it has opened: the title bar, the heading,
// a refusal and the Cancel and Save row.
constexpr int sheet_surroundings_height = 240;
// The least of the form a sheet shows before it would rather leave its window.
constexpr int least_form_height = 160;

// As large as the whole form, but never reaching below its window, nor below the screen: a form
// grown by the custom recurrence editor scrolls in its sheet, which keeps its top edge and holds
// Save inside the window where the person is working.
class BoundedFormScroll final : public QScrollArea {
  public:
    explicit BoundedFormScroll(QWidget* form) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setFocusPolicy(Qt::NoFocus);
        setWidget(form);
        form->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            updateGeometry();
        }
        // A line that appears around the form (a refusal under the buttons, the reason above it)
        // grows the sheet past the room measured without it: measured again once the sheet has
        // taken its new size, the form gives that line back and the sheet stays in its window.
        if (watched == sheet_ && event->type() == QEvent::Resize && isVisible() &&
            sizeHint().height() != height()) {
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

    QSize sizeHint() const override {
        auto hint = widget()->sizeHint();
        // As tall as the form is at the width it is shown at: measured at the width it would
        // like, a wrapping line counts lines it does not show, and the surplus spreads between
        // the rows, which then move as the form changes.
        if (isVisible() && widget()->hasHeightForWidth()) {
            hint.setHeight(std::max(widget()->heightForWidth(viewport()->width()),
                                    widget()->minimumSizeHint().height()));
        }
        const int most = std::max(0, most_height());
        if (hint.height() > most) {
            hint = {hint.width() + verticalScrollBar()->sizeHint().width(), most};
        }
        return hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void showEvent(QShowEvent* event) override {
        if (sheet_ != window()) {
            if (sheet_ != nullptr) {
                sheet_->removeEventFilter(this);
            }
            sheet_ = window();
            sheet_->installEventFilter(this);
        }
        QScrollArea::showEvent(event);
    }

  private:
    QWidget* sheet_ = nullptr;

    // The form's share of the room from the sheet's top edge (centred over its window while it
    // has not opened) down to the lower of the window's and the screen's bottom edges.
    int most_height() const {
        const auto room = screen()->availableGeometry();
        const QWidget* sheet = window();
        const QWidget* over =
            sheet->parentWidget() != nullptr ? sheet->parentWidget()->window() : nullptr;
        const auto window_frame = over != nullptr && over->isVisible()
                                      ? std::optional(over->frameGeometry())
                                      : std::nullopt;
        if (!sheet->isVisible()) {
            const int tallest =
                window_frame ? std::min(room.height(), window_frame->height()) : room.height();
            return tallest - sheet_surroundings_height;
        }
        const auto frame = sheet->frameGeometry();
        const int surroundings = frame.height() - height();
        const int to_screen = room.bottom() - frame.top() + 1 - surroundings;
        const int to_window =
            window_frame ? window_frame->bottom() - frame.top() + 1 - surroundings : to_screen;
        return to_window >= least_form_height ? std::min(to_window, to_screen) : to_screen;
    }
};

}  // namespace

ActionWorkflowView::ActionWorkflowView(CoreUpdater& updater, Route event, QWidget* parent)
    : QWidget(parent),
      form_(new ActionFormView(updater, ActionFormIdentifiers::workspace_edit(),
                               ActionFormEdits::routed(std::move(event)))),
      frame_(new WorkflowFormFrame(
          updater, {qid(ids::failure), qid(ids::cancel_button), qid(ids::save_button)},
          new BoundedFormScroll(form_), form_->form())) {
    setObjectName(qid(ids::workflow_root));
    frame_->on_refused_save([this] { form_->form()->reveal_missing(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame_);
}

void ActionWorkflowView::apply(const ActionWorkflowModel& model) {
    title_ = QString::fromStdString(model.title);
    frame_->apply_title(qid(ids::heading), title_);
    form_->apply(model.form, model.save);
    frame_->apply(model.failure ? std::optional(model.failure->message) : std::nullopt,
                  model.cancel, model.save, form_->form()->missing());
}

}  // namespace orvella::kit::workflows
