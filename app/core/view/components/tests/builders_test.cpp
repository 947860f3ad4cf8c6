// The component builders: texts from the catalogs in the locale, contents and events taken over
// unchanged, and the rules that pick labels, selections and optional parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/view/authenticated/active/ready/contact_group/contact_group.hpp"
#include "app/core/view/authenticated/active/ready/move_contact_group/move_contact_group.hpp"
#include "app/core/view/authenticated/active/ready/ownership/ownership.hpp"
#include "app/core/view/authenticated/active/ready/sidebar/contact_lifecycle.hpp"
#include "app/core/view/components/confirmation/confirmation.hpp"
#include "app/core/view/components/form/avatar_editor.hpp"
#include "app/core/view/components/form/choice_options.hpp"
#include "app/core/view/components/form/form.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "app/core/view/components/text/text.hpp"

namespace orvella::view::components {
namespace {

using authenticated::active::ready::avatar::AvatarStatusViewModel;
using authenticated::active::ready::contact_group::contact_group_view_model;
using authenticated::active::ready::contact_group::ContactGroup;
using authenticated::active::ready::ownership::ActionKind;
using authenticated::active::ready::ownership::Owner;
using authenticated::active::ready::ownership::OwnershipVisibilityViewModel;
using form::AvatarEditorPreviewViewModel;
using form::AvatarEditorViewModel;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using localization::Locale;
using testing::time_changed;
using text::TextInputDisplay;
using text::TextInputKind;
using text::TextInputViewModel;

// The content is marked as System so that a builder which rewrapped the text under another source
// would show up here.
TEST(TextInputBuilders, KindsLabelsAndTheContentAsGiven) {
    const TextContent from_core{"x", ContentSource::System};
    const auto single = TextInputViewModel::single_line_with_placeholder("L", "P", from_core);
    const auto multi = TextInputViewModel::multiline_with_placeholder("L", "P", from_core);
    // Compares the whole input, so the members not listed, such as the error, must be at their
    // defaults too.
    EXPECT_EQ(single, (TextInputViewModel{"L", "P", from_core, TextInputKind::SingleLine,
                                          TextInputDisplay::Plain}));
    EXPECT_EQ(multi.kind, TextInputKind::Multiline);
    EXPECT_EQ(multi.content.source, ContentSource::System);

    struct Case {
        Locale locale;
        std::string label;
    };
    // Only the label follows the locale; placeholder, kind and display are expected to be the same
    // for both rows.
    for (const auto& [locale, label] :
         {Case{Locale::English, "Verification code"}, Case{Locale::German, "Bestätigungscode"}}) {
        const auto code = TextInputViewModel::verification_code_for_locale(locale, {});
        EXPECT_EQ(code.label, label);
        EXPECT_EQ(code.placeholder, "000000");
        EXPECT_EQ(code.kind, TextInputKind::SingleLine);
        EXPECT_EQ(code.display, TextInputDisplay::Plain);
    }
}

// The empty list is the edge case: a form without fields still has its one section, so code
// reading the first section finds it.
TEST(FormBuilders, FieldsMakeOneBareSection) {
    const auto form = form::FormViewModel::fields({});
    ASSERT_EQ(form.sections.size(), 1U);
    // Equality with a default section checks heading, help and fields in one go: all three must be
    // empty.
    EXPECT_EQ(form.sections[0], form::FormSectionViewModel{});
}

TEST(FormBuilders, OwnerChoicesUserFirstWithTheirEvents) {
    // Records the calls made while the options are built. The comparison further down then proves
    // both their order and that `choose` ran exactly once per owner.
    std::vector<Owner> chosen;
    const auto options = form::owner_choice_options(Owner::Mine, Locale::English, [&](Owner owner) {
        chosen.push_back(owner);
        return time_changed();
    });
    // ASSERT rather than EXPECT, because the lines below index into the vector and must not run on
    // a shorter one.
    ASSERT_EQ(options.size(), 2U);
    EXPECT_EQ(options[0].id, "mine");
    EXPECT_EQ(options[0].label, "Mine");
    EXPECT_TRUE(options[0].selected);
    EXPECT_EQ(options[1].id, "theirs");
    EXPECT_EQ(options[1].label, "Theirs");
    EXPECT_FALSE(options[1].selected);
    EXPECT_EQ(chosen, (std::vector<Owner>{Owner::Mine, Owner::Theirs}));
    // Fails if either of the two is present, since owner options carry neither help nor colour.
    EXPECT_FALSE(options[1].help.has_value() || options[1].color.has_value());
    ASSERT_TRUE(options[1].select.has_value());
}

// Commitment is the current kind, so the selected option is the second one. This shows that
// selection follows the value and not the position.
TEST(FormBuilders, ActionKindChoicesEventFirst) {
    const auto options = form::action_kind_choice_options(
        ActionKind::Commitment, Locale::English, [](ActionKind) { return time_changed(); });
    ASSERT_EQ(options.size(), 2U);
    EXPECT_EQ(options[0].id, "event");
    EXPECT_EQ(options[0].label, "Event");
    EXPECT_FALSE(options[0].selected);
    EXPECT_EQ(options[1].id, "commitment");
    EXPECT_EQ(options[1].label, "Commitment");
    EXPECT_TRUE(options[1].selected);
}

TEST(FormBuilders, SentimentsPositiveFirstWithTheirLooks) {
    using documents::work::reaction::Sentiment;
    // Neutral sits in the middle, so a builder that selected the first or the last option would
    // fail. The lambda returns a plain event, which std::function converts to the optional that
    // sentiment_field asks for.
    const auto field = form::sentiment_field(Sentiment::Neutral, Locale::English,
                                             [](Sentiment) { return time_changed(); });
    EXPECT_EQ(field.id, form::FormFieldId::Sentiment);
    EXPECT_EQ(field.label, "Reaction");
    ASSERT_EQ(field.options.size(), 3U);
    // Label, icon, colour and value are sampled from the first and last rows, which catches a
    // table in reversed order as well as a wrong look.
    EXPECT_EQ(field.options[0].label, "Positive");
    EXPECT_EQ(field.options[0].icon, icon::AppIcon::SentimentPositive);
    EXPECT_EQ(field.options[2].color, color::AppColor::SentimentNegative);
    EXPECT_EQ(field.options[2].value, Sentiment::Negative);
    EXPECT_FALSE(field.options[0].selected || field.options[2].selected);
    EXPECT_TRUE(field.options[1].selected);
    // Without a current sentiment nothing may be selected, not even Neutral, although that is the
    // default `value` of an option.
    const auto none = form::sentiment_field(std::nullopt, Locale::English,
                                            [](Sentiment) { return time_changed(); });
    for (const auto& option : none.options) {
        EXPECT_FALSE(option.selected);
    }
}

TEST(GroupBuilders, NamesPurposeLabelsAndLooks) {
    struct Case {
        ContactGroup group;
        std::string user_name;
        std::string name;
        // Expected only when the displayed name doesn't already say which group it is.
        std::optional<std::string> purpose;
    };
    for (const auto& [group, user_name, name, purpose] : {
             // A blank name, empty or only spaces, falls back to the group's own label. " ALIGN "
             // is trimmed and keeps the user's capitals, yet it matches the label apart from case,
             // so no purpose is added. "Core team" differs from "Partner", so the purpose label
             // appears beside it.
             Case{ContactGroup::Network, "", "Network", std::nullopt},
             Case{ContactGroup::Align, "   ", "Align", std::nullopt},
             Case{ContactGroup::Align, " ALIGN ", "ALIGN", std::nullopt},
             Case{ContactGroup::Partner, "  Core team ", "Core team", "Partner"},
         }) {
        const auto view = contact_group_view_model(group, user_name, Locale::English);
        EXPECT_EQ(view.group, group);
        // The user's name is streamed into the failure message to tell which row failed, as the
        // loop shares these lines between all rows.
        EXPECT_EQ(view.name, name) << user_name;
        EXPECT_EQ(view.purpose_label, purpose) << user_name;
    }
    const auto guide = contact_group_view_model(ContactGroup::Guide, "", Locale::English);
    EXPECT_EQ(guide.icon, icon::AppIcon::Guide);
    EXPECT_EQ(guide.color, color::AppColor::Guide);
    // The value form of a group trims the user's name in the same way: " Core " becomes "Core".
    EXPECT_EQ(authenticated::active::ready::contact_group::contact_group_value(
                  ContactGroup::Partner, " Core ", Locale::English)
                  .label,
              "Core");
}

TEST(GroupBuilders, MoveCommandsNameTheDestination) {
    // Passing false for the last argument shows that the enabled flag reaches the command instead
    // of staying at a default.
    const auto command =
        authenticated::active::ready::move_contact_group::move_contact_group_command(
            "Partner", Locale::English, time_changed(), false);
    EXPECT_EQ(command.label, "Move to Partner");
    EXPECT_EQ(command.icon, icon::AppIcon::Move);
    EXPECT_EQ(command.action, command::CommandAction::MoveContactGroup);
    EXPECT_FALSE(command.enabled);
    // A disabled command still carries its event.
    EXPECT_EQ(*command.event, time_changed());
}

TEST(OwnershipBuilders, AnEventsOwnerGoesUnsaid) {
    // An event's owner is marked Implicit, but the label is filled in all the same; visibility is
    // a separate hint and doesn't blank the text.
    const auto event = authenticated::active::ready::ownership::ownership_view_model(
        Owner::Theirs, ActionKind::Event, Locale::English);
    EXPECT_EQ(event.label, "Theirs");
    EXPECT_EQ(event.visibility, OwnershipVisibilityViewModel::Implicit);
    // The counterpart: for a commitment the owner is Explicit, even when it is the user.
    EXPECT_EQ(authenticated::active::ready::ownership::ownership_view_model(
                  Owner::Mine, ActionKind::Commitment, Locale::English)
                  .visibility,
              OwnershipVisibilityViewModel::Explicit);
    // Independent of ownership: checks the label of an inactive contact.
    EXPECT_EQ(
        authenticated::active::ready::sidebar::contact_lifecycle_value(
            authenticated::active::ready::sidebar::ContactLifecycle::Inactive, Locale::English)
            .label,
        "Inactive");
}

TEST(AvatarEditorBuilder, TextsAndWhatCanBeRemoved) {
    using Preview = AvatarEditorPreviewViewModel;
    // Wraps a status in the Saved preview, to keep the rows below short.
    const auto saved = [](AvatarStatusViewModel status) { return Preview{Preview::Saved{status}}; };
    const auto editor = AvatarEditorViewModel::for_locale(
        Locale::English, "Ada", saved(AvatarStatusViewModel{AvatarStatusViewModel::Hydrating{}}));
    EXPECT_EQ(editor.label, "Avatar");
    EXPECT_EQ(editor.name, "Ada");
    EXPECT_EQ(editor.preview_accessibility_label, "Avatar for Ada");
    // 4194304 is 4 * 1024 * 1024, so the limit is 4 MiB.
    EXPECT_EQ(editor.maximum_bytes, 4194304U);
    struct Case {
        Preview preview;
        bool removable;
    };
    // Whether an image can be removed shows in the presence of `remove_image_label`. A saved
    // avatar that is Unavailable still counts as an image and can be removed, as can a freshly
    // selected one. A saved status of None and a preview of None both leave nothing to remove.
    for (const auto& [preview, removable] : {
             Case{saved(AvatarStatusViewModel{AvatarStatusViewModel::None{}}), false},
             Case{saved(AvatarStatusViewModel{AvatarStatusViewModel::Unavailable{}}), true},
             Case{Preview{Preview::Selected{{1}}}, true},
             Case{Preview{Preview::None{}}, false},
         }) {
        EXPECT_EQ(AvatarEditorViewModel::for_locale(Locale::English, "Ada", preview)
                      .remove_image_label.has_value(),
                  removable);
    }
}

TEST(PeopleBuilders, TextsFollowTheLocale) {
    // The name typed by the user is trimmed but not translated. "Partner" reads the same in the
    // English test above, so this row shows that the purpose is present, not that it is
    // translated.
    const auto group = contact_group_view_model(ContactGroup::Partner, "  Kern ", Locale::German);
    EXPECT_EQ(group.name, "Kern");
    EXPECT_EQ(group.purpose_label, "Partner");
    EXPECT_EQ(authenticated::active::ready::move_contact_group::move_contact_group_command(
                  "Kern", Locale::German, time_changed(), true)
                  .label,
              "Verschieben nach Kern");
    // The German label is a different noun, not a literal rendering of "Theirs", so it can't be
    // derived from the English one.
    EXPECT_EQ(authenticated::active::ready::ownership::ownership_view_model(
                  Owner::Theirs, ActionKind::Commitment, Locale::German)
                  .label,
              "Kontakt");
    const auto editor = AvatarEditorViewModel::for_locale(
        Locale::German, "Ada", AvatarEditorPreviewViewModel{AvatarEditorPreviewViewModel::None{}});
    EXPECT_EQ(editor.label, "Profilbild");
    EXPECT_EQ(editor.preview_accessibility_label, "Profilbild von Ada");
}

TEST(ConfirmationBuilders, AnUnavailableChangeOffersOnlyDone) {
    using confirmation::ConfirmationViewModel;
    const auto notice =
        confirmation::unavailable_confirmation("Delete contact?", Locale::English, time_changed());
    // get_if gives null when the notice holds another alternative, and the ASSERT below stops the
    // test before the pointer is used.
    const auto* unavailable = get_if<ConfirmationViewModel::Unavailable>(&notice.value);
    ASSERT_NE(unavailable, nullptr);
    EXPECT_EQ(unavailable->unavailable->title, "Delete contact?");
    EXPECT_EQ(unavailable->unavailable->message,
              "This change is no longer available. Nothing was changed.");
    // Compares the complete command: no icon, the Cancel role, the event handed in, and enabled,
    // so that the notice can be closed.
    EXPECT_EQ(unavailable->unavailable->dismiss,
              (command::Command{"Done", std::nullopt, command::CommandAction::Cancel,
                                time_changed(), true}));
}

}  // namespace
}  // namespace orvella::view::components
