/*
 * Shows what a confirmation is about as a short block of text lines. subject_lines turns the
 * subject into texts with a look each, and apply spreads them over a fixed set of labels made in
 * the constructor, hiding the labels left over.
 */
#include "app/desktop/OrvellaKit/Views/Account/confirmation_subject_view.hpp"

#include <QVBoxLayout>

#include "app/desktop/OrvellaKit/Style/colors.hpp"
#include "app/desktop/OrvellaKit/Style/fonts.hpp"
#include "lib/variant/overloaded.hpp"

namespace orvella::kit::account {

namespace {

using Subject = view::components::confirmation::ConfirmationSubjectViewModel;
using Look = SubjectLine::Look;

// Between the lines of the block.
constexpr int line_spacing = 8;

}  // namespace

// The braced returns need the written return type, since a lambda cannot deduce one from them. A
// contact gives two lines, or three when it has a lifecycle label.
std::vector<SubjectLine> subject_lines(const Subject& subject) {
    return orvella::visit(
        orvella::Overloaded{
            [](const Subject::Action& action) -> std::vector<SubjectLine> {
                return {{action.target.name, Look::Plain},
                        {action.title, Look::Headline},
                        {action.kind_label + " · " + action.owner_label, Look::Secondary}};
            },
            [](const Subject::Contact& contact) {
                std::vector<SubjectLine> lines{{contact.name, Look::Headline},
                                               {contact.group.name, Look::Secondary}};
                if (contact.lifecycle_label) {
                    lines.push_back({*contact.lifecycle_label, Look::Secondary});
                }
                return lines;
            },
            [](const Subject::Account& account) -> std::vector<SubjectLine> {
                return {{account.label, Look::Headline}};
            },
        },
        subject.value);
}

ConfirmationSubjectView::ConfirmationSubjectView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(line_spacing);
    // The reference to the pointer stores the new label in lines_ itself.
    for (auto*& line : lines_) {
        line = new LongWordsLabel;
        line->setVisible(false);
        layout->addWidget(line);
    }
}

void ConfirmationSubjectView::apply(const Subject& subject) {
    const auto lines = subject_lines(subject);
    QStringList spoken;
    // Bounded by the labels, not the lines: text beyond the last label would not be shown, so a
    // longer subject needs more labels. For an account, index 0 is shown and the rest are hidden
    // and left out of the spoken name.
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        auto& label = *lines_.at(index);
        const bool shown = index < lines.size();
        label.setVisible(shown);
        if (!shown) {
            continue;
        }
        const auto text = QString::fromStdString(lines[index].text);
        spoken.append(text);
        label.apply(text);
        const auto look = lines[index].look;
        // Font and colour are both set each time, because a label changes its look between
        // subjects: the second is a headline for an action but secondary for a contact. Starting
        // from the view's own font keeps an earlier headline from carrying over.
        label.setFont(look == Look::Headline ? style::headline(font()) : font());
        label.setForegroundRole(look == Look::Secondary ? QPalette::PlaceholderText
                                                        : QPalette::WindowText);
    }
    setAccessibleName(spoken.join(QLatin1Char(' ')));
}

}  // namespace orvella::kit::account
