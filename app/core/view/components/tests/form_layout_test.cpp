// Byte layouts of text inputs, prose, tips and the generic form, as the core writes them and the
// shell reads them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/core/view/components/form/form.hpp"
#include "app/core/view/components/info_tip/info_tip.hpp"
#include "app/core/view/components/prose_text/prose_text.hpp"
#include "app/core/view/components/tests/component_bytes.hpp"
#include "app/core/view/components/text/text.hpp"

namespace orvella::view::components {
namespace {

using form::FormChoiceCardinality;
using form::FormChoiceFieldViewModel;
using form::FormChoiceOptionViewModel;
using form::FormFieldId;
using form::FormFieldViewModel;
using form::FormSectionViewModel;
using form::FormSentimentOptionViewModel;
using form::FormTextFieldViewModel;
using form::FormViewModel;
using forms::forms::text::content::ContentSource;
using forms::forms::text::content::TextContent;
using info_tip::InfoTipViewModel;
using prose_text::ExpansionPolicy;
using prose_text::ProseTextViewModel;
using testing::time_changed;
using text::TextInputDisplay;
using text::TextInputKind;
using text::TextInputViewModel;
using wire::testing::Bytes;
using wire::testing::concat;
using wire::testing::hex;
using wire::testing::index;
using wire::testing::layout;
using wire::testing::refused_index;
using wire::testing::text;
using wire::testing::zero_count;

// The baseline input: both optional texts are absent and each choice has index 0. A test that
// changes a field therefore moves a zero in the bytes to something visible.
TextInputViewModel name_input() {
    return {"Name", std::nullopt, TextContent{"Ada", ContentSource::User},
            TextInputKind::SingleLine, TextInputDisplay::Plain};
}
// Label, the absent placeholder's 0, the content's text and source, kind and display, then the
// absent error's 0.
Bytes name_input_bytes() {
    // The three indices in a row are source, kind and display. They are all 0 here and could be
    // swapped unnoticed, so the masked input below gives each of them a 1.
    return concat({text("Name"), hex("00"), text("Ada"), index(0), index(0), index(0), hex("00")});
}

// An optional text costs one byte when absent, and a tag of 1 plus the text when present. A
// required text has no tag, so an empty one is still its eight-byte count.
TEST(TextLayout, InputsProseAndTips) {
    // Switches on the placeholder and moves source, kind and display away from 0. The five closing
    // bytes in its row are the display index 1 and the 00 of the absent error.
    TextInputViewModel masked = name_input();
    masked.placeholder = "P";
    masked.content.source = ContentSource::System;
    masked.kind = TextInputKind::Multiline;
    masked.display = TextInputDisplay::Masked;
    // With the label cleared, the zero count stays in front and the other fields keep their order.
    // The nine zero bytes at the end of its row are kind, display and the error's tag, 4 + 4 + 1.
    TextInputViewModel unlabelled = name_input();
    unlabelled.label.clear();
    TextInputViewModel refused = name_input();
    refused.error = "Too long";
    // An alternative without fields, such as the full prose policy, is its index alone, while the
    // expandable one is followed by its two labels even when they are empty. The empty tip is 16
    // zero bytes, two counts of eight.
    wire::testing::expect_layouts({
        layout("PlainWithoutPlaceholder", name_input(), name_input_bytes()),
        layout("EmptyLabelKeepsItsLength", unlabelled,
               concat({zero_count, hex("00"), text("Ada"), index(0), Bytes(9, 0)})),
        layout("MaskedMultilineFromTheCore", masked,
               concat({text("Name"), hex("01"), text("P"), text("Ada"), index(1), index(1),
                       hex("01 00 00 00 00")})),
        // The error is the last field: its tag 1, then its text.
        layout("RefusedSaysWhy", refused,
               concat({text("Name"), hex("00"), text("Ada"), index(0), index(0), index(0),
                       hex("01"), text("Too long")})),
        layout("KindMultiline", TextInputKind::Multiline, "01 00 00 00"),
        layout("DisplayMasked", TextInputDisplay::Masked, "01 00 00 00"),
        layout("ProseFull", ProseTextViewModel{"x", ExpansionPolicy{ExpansionPolicy::Full{}}},
               concat({text("x"), hex("00 00 00 00")})),
        layout(
            "ProseExpandable",
            ProseTextViewModel{"x", ExpansionPolicy{ExpansionPolicy::Expandable{"more", "less"}}},
            concat({text("x"), index(1), text("more"), text("less")})),
        layout("ProseExpandableEmptyLabels",
               ProseTextViewModel{"", ExpansionPolicy{ExpansionPolicy::Expandable{}}},
               concat({zero_count, index(1), zero_count, zero_count})),
        layout("InfoTipEmpty", InfoTipViewModel{}, Bytes(16, 0)),
        layout("InfoTip", InfoTipViewModel{"Group", "Why"}, concat({text("Group"), text("Why")})),
    });
    // The same text from another source is another value, so equality must not stop at the visible
    // text.
    TextInputViewModel other_source = name_input();
    other_source.content.source = ContentSource::System;
    EXPECT_NE(other_source, name_input());
}

// The indices are written in hexadecimal with the low byte first: 15 is 21 and 16 is 22. Pinning a
// few positions across the list reveals an identifier inserted or moved between them.
TEST(FormLayout, IdentifiersAndCardinality) {
    wire::testing::expect_layouts({
        layout("UserFirstName", FormFieldId::UserFirstName, "00 00 00 00"),
        layout("ActionKind", FormFieldId::ActionKind, "09 00 00 00"),
        layout("UserAvatar", FormFieldId::UserAvatar, "15 00 00 00"),
        layout("ContactAvatar", FormFieldId::ContactAvatar, "16 00 00 00"),
        layout("Few", FormChoiceCardinality::Few, "00 00 00 00"),
        layout("Many", FormChoiceCardinality::Many, "01 00 00 00"),
    });
}

// Help, colour and select event are absent, so after the two texts such an option ends in four
// single bytes: help tag, colour tag, selected flag and select tag. For the selected "event"
// option that is 00 00 01 00.
FormChoiceOptionViewModel bare_option(std::string id, bool selected) {
    return {std::move(id), "L", std::nullopt, std::nullopt, selected, std::nullopt};
}

// Covers lists as well as single fields: a list starts with an eight-byte count, and its entries
// follow without separators.
TEST(FormLayout, FieldsAndSections) {
    // Two options of which just the first is selected, so the flag can be told apart from the tags
    // around it.
    const FormChoiceFieldViewModel kind{
        FormFieldId::ActionKind, "Kind", FormChoiceCardinality::Few,
        std::vector{bare_option("event", true), bare_option("commitment", false)}};
    // Help, colour and event are all present here, which puts 01 in front of each. The pair 00 01
    // in its row is the selected flag, still false, followed by the tag of the event.
    FormChoiceOptionViewModel coloured = bare_option("align", false);
    coloured.help = "h";
    coloured.color = color::AppColor::Align;
    // The box leaves no trace in the bytes: right after the tag comes the event's own index 2.
    coloured.select = wire::Boxed<model::Event>(time_changed());
    // In bytes this is the label, 01 for selected, sentiment index 2, icon index 20, colour index
    // 12 and 00 for the absent last field.
    const FormSentimentOptionViewModel sentiment{"Good",
                                                 true,
                                                 documents::work::reaction::Sentiment::Positive,
                                                 icon::AppIcon::SentimentPositive,
                                                 color::AppColor::SentimentPositive,
                                                 std::nullopt};
    // Inside a section the field is preceded by index 0, the text alternative, and then gives its
    // identifier index 5, the whole input, 01 for the flag and 00 for the absent last field.
    const FormTextFieldViewModel text_field{FormFieldId::ContactFirstName, name_input(), true,
                                            std::nullopt};
    // A heading that is present but empty takes 01 and a zero count, where a default section has
    // one 00.
    FormSectionViewModel headed;
    headed.heading = "";
    // A form without sections is one zero count, eight bytes. FormViewModel::fields({}) is not
    // that form: it wraps the empty list in a section, giving a count of 1, two absent tags and a
    // zero count of fields.
    wire::testing::expect_layouts({
        layout("ChoiceField", kind,
               concat({index(9), text("Kind"), index(0), hex("02 00 00 00 00 00 00 00"),
                       text("event"), text("L"), hex("00 00 01 00"), text("commitment"), text("L"),
                       hex("00 00 00 00")})),
        layout("ChoiceWithoutOptions",
               FormChoiceFieldViewModel{
                   FormFieldId::ContactGroup, "", FormChoiceCardinality::Many, {}},
               concat({index(8), zero_count, index(1), zero_count})),
        layout("ColouredOptionWithEvent", coloured,
               concat({text("align"), text("L"), hex("01"), text("h"), hex("01"), index(0),
                       hex("00 01"), index(2)})),
        // The sentiment option's colour is always there: a bare index, no tag.
        layout("SentimentOption", sentiment,
               concat({text("Good"), hex("01"), index(2), index(20), index(12), hex("00")})),
        layout("EmptyForm", FormViewModel{}, Bytes(8, 0)),
        layout("OneEmptySection", FormViewModel::fields({}),
               concat({hex("01 00 00 00 00 00 00 00"), hex("00 00"), zero_count})),
        layout("HeadingPresentButEmpty", headed,
               concat({hex("01"), zero_count, hex("00"), zero_count})),
        layout("SectionWithATextField",
               FormSectionViewModel{std::nullopt,
                                    std::nullopt,
                                    {FormFieldViewModel{FormFieldViewModel::Text{text_field}}}},
               concat({hex("00 00 01 00 00 00 00 00 00 00"), index(0), index(5), name_input_bytes(),
                       hex("01 00")})),
    });
    // Equality follows the bytes and keeps an empty heading apart from an absent one.
    EXPECT_NE(headed, FormSectionViewModel{});
    // Removing the event alone has to make the option unequal, so the boxed event takes part in
    // the comparison.
    FormChoiceOptionViewModel unselectable = coloured;
    unselectable.select.reset();
    EXPECT_NE(unselectable, coloured);
    // Two options built separately from the same fields must hash alike, so the hash may not
    // depend on where their strings are stored.
    EXPECT_EQ(wire::hash(bare_option("a", false)), wire::hash(bare_option("a", false)));
}

// Covers two kinds of bad byte: an index past the last case, and an option tag that is neither 0
// nor 1.
TEST(FormLayout, BadBytesAreRefused) {
    using wire::testing::core_index_refusal;
    // Hexadecimal 17 is 23, one past ContactAvatar at 22. The placeholder row ends right at its
    // tag of 2, yet the expected refusal is about that tag, so it is judged before the missing
    // rest is read. For the error tag, the fields before it are valid so that reading gets that
    // far.
    wire::testing::expect_refusals({
        refused_index<FormFieldId>("FormFieldId23", hex("17 00 00 00"), "FormFieldId", 23, 23),
        refused_index<FormChoiceCardinality>("Cardinality2", index(2), "FormChoiceCardinality", 2,
                                             2),
        refused_index<TextInputKind>("TextInputKind2", index(2), "TextInputKind", 2, 2),
        refused_index<TextInputDisplay>("TextInputDisplay2", index(2), "TextInputDisplay", 2, 2),
        refused_index<ExpansionPolicy>("ExpansionPolicy2", index(2), "ExpansionPolicy", 2, 2),
        refused_index<FormFieldViewModel>("FormField6", index(6), "FormFieldViewModel", 6, 6),
        wire::testing::refused_option_tag<TextInputViewModel>("PlaceholderTagTwo",
                                                              concat({text("Name"), hex("02")}), 2),
        wire::testing::refused_option_tag<TextInputViewModel>(
            "ErrorTagTwo",
            concat({text("Name"), hex("00"), text("Ada"), index(0), index(0), index(0), hex("02")}),
            2),
    });
}

// Both fields carry the same identifier, so nothing but the alternative and its contents can keep
// them apart.
TEST(FormLayout, AFieldsKindIsPartOfItsValue) {
    const FormFieldViewModel text_field{FormFieldViewModel::Text{
        FormTextFieldViewModel{FormFieldId::ActionDate, name_input(), false, std::nullopt}}};
    const FormFieldViewModel date_field{
        FormFieldViewModel::Date{form::FormDateFieldViewModel{FormFieldId::ActionDate, {}}}};
    EXPECT_NE(text_field, date_field);
    // Index 1 is the date alternative and 12 the ActionDate identifier. The default picker view
    // that follows is an empty label, no options and an absent custom part: two zero counts and
    // one 00.
    EXPECT_EQ(wire::encode(date_field).value(),
              concat({index(1), index(12), zero_count, zero_count, hex("00")}));
}

}  // namespace
}  // namespace orvella::view::components
