#include "app/desktop/OrvellaKit/Views/Workflows/action_workflow_view.hpp"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workflows {

namespace ids = identifiers::workspace_action;

namespace {

// Room on the screen for what the sheet shows around its form: the title bar, the heading, a
// refusal and the Cancel and Save row.
constexpr int sheet_surroundings_height = 240;

// As large as the whole form, but never taller than the screen leaves room for: a form grown by
// the custom recurrence editor scrolls in its sheet instead of running off the screen's bottom
// edge, where Save could no longer be reached.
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
        return QScrollArea::eventFilter(watched, event);
    }

    QSize sizeHint() const override {
        auto hint = widget()->sizeHint();
        const int most =
            std::max(0, screen()->availableGeometry().height() - sheet_surroundings_height);
        if (hint.height() > most) {
            hint = {hint.width() + verticalScrollBar()->sizeHint().width(), most};
        }
        return hint;
    }
    QSize minimumSizeHint() const override { return sizeHint(); }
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
