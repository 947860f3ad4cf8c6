#include "app/desktop/OrvellaKit/Views/Workspace/workspace_screens.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Components/identifier.hpp"
#include "app/desktop/OrvellaKit/Components/shown_label.hpp"
#include "app/desktop/OrvellaKit/Style/layout.hpp"
#include "app/desktop/OrvellaRegressionIdentifiers/identifiers.hpp"

namespace orvella::kit::workspace {

namespace {

QLabel* heading() {
    auto* label = new QLabel;
    auto font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

QVBoxLayout* screen_column(QWidget& screen) {
    auto* column = new QVBoxLayout(&screen);
    column->setContentsMargins(style::spacing::margin, style::spacing::margin,
                               style::spacing::margin, style::spacing::margin);
    column->setSpacing(style::spacing::form);
    return column;
}

}  // namespace

IndividualDetailsScreenView::IndividualDetailsScreenView(QWidget* parent) : QWidget(parent) {
    setObjectName(qid(identifiers::profile::individual_screen));
}

GroupScreenView::GroupScreenView(QWidget* parent)
    : QWidget(parent), name_(heading()), purpose_(new ProseText) {
    setObjectName(qid(identifiers::profile::group_screen));
    auto* column = screen_column(*this);
    column->addWidget(name_);
    column->addWidget(purpose_);
    column->addStretch();
}

void GroupScreenView::apply(const active_models::GroupScreenViewModel& model) {
    const auto segment = qid(documents::people::group::to_string(model.group.group));
    const auto identifier = QStringLiteral("profile.group.%1.name").arg(segment);
    if (name_->objectName() != identifier) {
        name_->setObjectName(identifier);
    }
    show_label(*name_, model.group.name);
    purpose_->apply(model.group.purpose_label.value_or(""));
}

}  // namespace orvella::kit::workspace
