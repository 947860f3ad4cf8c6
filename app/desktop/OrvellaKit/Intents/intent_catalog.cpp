/*
 * Holds the whole offer of the intents service as static tables and answers lookups over them.
 * Small constexpr builders turn recurring titles into Parameter values, these are grouped into one
 * array per argument list, and the intent table refers to those arrays through spans. The tables
 * are joined by text: summaries and shortcuts name an intent by its bus method, entity parameters
 * name their type, and a choice finds its titles through its exact list of cases. A rename
 * therefore has to be made in each table that spells the text. Nothing is written after
 * initialization, so the functions at the end hand out views and pointers that stay valid while
 * the program runs.
 */
#include "app/desktop/OrvellaKit/Intents/intent_catalog.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace orvella::kit::intents::catalog {
namespace {

// Each list serves twice: as the values a choice parameter accepts and as the key under which its
// enumeration is found. The order counts too, because titles are matched to cases by position.
// Adding, renaming or moving a case here means making the same change in the title array below.
constexpr std::string_view contact_next_steps = "planLater|schedule";
// The contact cases preceded by "unchanged" and "clear", since a journal entry being edited may
// already have a next step to keep or drop.
constexpr std::string_view journal_next_steps = "unchanged|clear|planLater|schedule";
constexpr std::string_view sentiments = "unchanged|clear|negative|neutral|positive";
constexpr std::string_view owners = "mine|theirs";
constexpr std::string_view contact_groups = "align|partner|guide|network";

// Required unless told otherwise, unlike the text and date builders, since an entity is usually
// what the intent acts on. The type goes into `values`, the field that holds the cases of a
// choice, so `values` can only be read together with the kind. The braces fill Parameter by
// position, so a field added in the middle of that struct would shift what these builders set.
constexpr Parameter entity(std::string_view name, Title title, std::string_view type,
                           bool required = true) {
    return {name, title, Kind::Entity, required, {}, type};
}
// Optional by default, which makes it an "as" on the bus: a text left out (no element) stays
// distinct from an empty text that was given (one element).
constexpr Parameter text(std::string_view name, Title title, bool required = false) {
    return {name, title, Kind::Text, required, {}, {}};
}
// Differs from a text only in its kind; the shape on the bus is the same, so the kind is what
// tells a reader of the catalog to expect a day.
constexpr Parameter date(std::string_view name, Title title, bool required = false) {
    return {name, title, Kind::Date, required, {}, {}};
}
// `required` has no default here because three combinations are in use: required with a fallback
// (the sentiment, "unchanged"), required without one (the subject of a plan), and optional (the
// owner in an action's edit). A fallback should be spelled exactly as one of `cases`.
constexpr Parameter choice(std::string_view name, Title title, std::string_view cases,
                           bool required, std::string_view fallback = {}) {
    return {name, title, Kind::Choice, required, fallback, cases};
}

// The parameter, asked for when missing under `when` (Parameter::asked).
constexpr Parameter asked(Parameter parameter, std::string_view when) {
    // The parameter was taken by value, so only this copy gets the condition; a shared constant
    // passed in keeps its own. The condition is kept as a view, so it has to be text that lives as
    // long as the tables, as the literals used below do.
    parameter.asked = when;
    return parameter;
}

// The recurring declarations.
constexpr Title contact_title{"active.menu.contact", "Contact"};
// These titles are shared by parameters, enumerations and entities, so a changed key or English
// default shows in each place that uses the constant.
constexpr Title group_title{"active.sidebar.group_filter", "Group"};
constexpr Title task_title{"active.tasks.task_menu", "Task"};
constexpr Title action_title{"app_intents.metadata.action", "Action"};
constexpr Title occurrence_title{"active.tasks.task.occurrence", "Occurrence"};
constexpr Title entry_title{"app_intents.metadata.entry", "Entry"};
constexpr Title user_title{"active.menu.user", "User"};
constexpr Title first_name{"workspace.person.first_name_label", "First name"};
constexpr Title last_name{"workspace.person.last_name_label", "Last name"};
constexpr Title context{"active.group.context_label", "Context"};
constexpr Title next_step{"onboarding.people.next.label", "Next action"};
constexpr Title next_date{"app_intents.metadata.next_action_date", "Next Action Date"};
constexpr Title event_name{"workspace.person.next_action.event_name_label", "Event name"};
constexpr Title observations{"active.tasks.journal.observations_label", "Observations"};
constexpr Title sentiment{"active.tasks.journal.sentiment_label", "Reaction"};
constexpr Title comments{"active.tasks.journal.comments_label", "Comments"};
constexpr Title new_date{"app_intents.metadata.new_date", "New Date"};
constexpr Title name{"active.action.name_label", "Name"};
constexpr Title owner{"active.action.owner_label", "Owner"};
constexpr Title repeats{"app_intents.metadata.repeat_for_example_every_2_weeks",
                        "Repeats (for example, every 2 weeks)"};
constexpr Title repeat_until{"app_intents.metadata.repeat_until", "Repeat Until"};
// Removal has a parameter of its own because a file left out is just an empty array and cannot
// also say that the picture should go. The flag is declared required with the default text
// "false": its shape has no way to be absent.
constexpr Parameter avatar{
    "avatar", {"active.contact.avatar.label", "Avatar"}, Kind::File, false, {}, {}};
constexpr Parameter remove_avatar{
    "removeAvatar", {"active.contact.avatar.remove", "Remove"}, Kind::Flag, true, "false", {}};

// The order of the elements is the order of the arguments on the bus, so moving one changes the
// call for existing callers. The three follow-up values are optional in the signature, here
// "sasasas", because only the computed plan tells whether they are needed.
constexpr std::array activate_contact{
    entity("contact", contact_title, "Contact"),
    asked(choice("nextStep", next_step, contact_next_steps, false), "plan"),
    asked(date("nextDate", next_date), "plan"),
    asked(text("nextTitle", event_name), "plan"),
};
// The signature comes out as "sssasssasa(say)b": three texts, the optional context, next step and
// date, the optional event name, then the picture and its flag. The event name is asked for under
// "schedule" only, so with the default "planLater" a call without it raises no question.
constexpr std::array add_contact{
    text("firstName", first_name, true),
    text("lastName", last_name, true),
    entity("group", group_title, "Group"),
    // The core keeps no contact without a context.
    asked(text("context", context), "missing"),
    choice("nextStep", next_step, contact_next_steps, true, "planLater"),
    date("nextDate", next_date, true),
    asked(text("interaction", event_name), "nextStep=schedule"),
    avatar,
    remove_avatar,
};
// Shared by CompleteEntry and EditEntry, so a change here alters the bus signature of both. With
// the default "unchanged", or with "clear", neither follow-up value is asked for; "planLater" asks
// for the date, and "schedule" asks for the date and the event name. The condition names the
// parameter by its text, so renaming "nextAction" means changing both conditions too.
constexpr std::array journal_edit{
    entity("entry", entry_title, "Entry"),
    text("observations", observations),
    choice("sentiment", sentiment, sentiments, true, "unchanged"),
    text("comments", comments),
    choice("nextAction", next_step, journal_next_steps, true, "unchanged"),
    asked(date("nextDate", next_date), "nextAction=planLater|schedule"),
    asked(text("nextTitle", event_name), "nextAction=schedule"),
};
// After the day comes one optional context for each case of the contact groups, in the same order.
// None has an `asked` condition, so a context left out is not asked for.
constexpr std::array complete_onboarding{
    date("checkInDate", {"onboarding.review.check_in_heading", "Check in"}, true),
    text("alignContext", {"onboarding.people.group.align", "align"}),
    text("partnerContext", {"onboarding.people.group.partner", "partner"}),
    text("guideContext", {"onboarding.people.group.guide", "guide"}),
    text("networkContext", {"onboarding.people.group.network", "network"}),
};
// Shared by DeactivateContact and DeleteContact; a parameter added for one would appear in the
// other as well.
constexpr std::array one_contact{entity("contact", contact_title, "Contact")};
constexpr std::array defer_task{
    entity("task", task_title, "Task"),
    date("date", new_date, true),
};
// Takes the same three follow-up values as activating a contact, again asked for only when the
// plan needs them.
constexpr std::array delete_action{
    entity("action", action_title, "Action"),
    asked(choice("nextStep", next_step, contact_next_steps, false), "plan"),
    asked(date("nextDate", next_date), "plan"),
    asked(text("nextTitle", event_name), "plan"),
};
// Only the action itself and `recurrence` are required, and the latter defaults to "unchanged", so
// an edit can name just the fields it touches. "set" asks for the start and the pattern when they
// are missing; the end date carries no condition, so a pattern without an end raises no question.
// The case lists written inline here must match their entries in the enumeration table character
// for character.
constexpr std::array edit_action{
    entity("action", action_title, "Action"),
    text("name", name),
    date("date", {"app_intents.metadata.one_time_date", "One-Time Date"}),
    choice("owner", owner, owners, false),
    choice("recurrence", {"active.action.recurrence_label", "Repeats"}, "unchanged|set|remove",
           true, "unchanged"),
    asked(date("starting", {"app_intents.metadata.repeat_starting", "Repeat Starting"}),
          "recurrence=set"),
    asked(text("repeats", repeats), "recurrence=set"),
    date("ending", repeat_until),
    choice("kind", {"active.action.kind_label", "Action type"}, "event|commitment", false),
};
constexpr std::array one_action{entity("action", action_title, "Action")};
// The fields of a journal edit, but addressed by the occurrence instead of an entry, with a
// disposition added at the end that defaults to "draft". The shared part is written out in both
// arrays, so a change to one usually belongs in the other.
constexpr std::array journal_occurrence{
    entity("occurrence", occurrence_title, "Occurrence"),
    text("observations", observations),
    choice("sentiment", sentiment, sentiments, true, "unchanged"),
    text("comments", comments),
    choice("nextAction", next_step, journal_next_steps, true, "unchanged"),
    asked(date("nextDate", next_date), "nextAction=planLater|schedule"),
    asked(text("nextTitle", event_name), "nextAction=schedule"),
    choice("disposition", {"app_intents.metadata.save_as", "Save As"}, "draft|complete", true,
           "draft"),
};
// The parameter is called "target" in the opening intents that take one, whatever its entity type,
// which lets them share one summary with the placeholder ${target}.
constexpr std::array open_action{entity("target", action_title, "Action")};
constexpr std::array open_contact{entity("target", contact_title, "Contact")};
constexpr std::array open_entry{entity("target", entry_title, "Entry")};
constexpr std::array open_group{entity("target", group_title, "Group")};
constexpr std::array open_occurrence{entity("target", occurrence_title, "Occurrence")};
constexpr std::array open_task{entity("target", task_title, "Task")};
// The user entity has the one identifier "user"; the intent never reads it.
constexpr std::array open_user{Parameter{"target", user_title, Kind::Entity, true, "user", "User"}};
constexpr Title subject{"active.action.target_label", "Who is this for?"};
// The contact cannot be required by the signature, because a plan for the user has none: with
// "subject=user" it is left out without a question, with "subject=contact" a missing one is asked
// for. The subject has no fallback, so a caller has to state it.
constexpr std::array plan_interaction{
    choice("subject", subject, "user|contact", true),
    asked(entity("contact", contact_title, "Contact", false), "subject=contact"),
    text("name", name, true),
    date("date", {"components.date.label", "Date"}, true),
    text("repeats", repeats),
    date("ending", repeat_until),
    choice("owner", owner, owners, true, "mine"),
};
// Same parameters in the same order as planning an interaction, except that the owner has no
// fallback: whose commitment it is must be said, where an interaction defaults to "mine".
constexpr std::array record_commitment{
    choice("subject", subject, "user|contact", true),
    asked(entity("contact", contact_title, "Contact", false), "subject=contact"),
    text("name", name, true),
    date("date", {"components.date.label", "Date"}, true),
    text("repeats", repeats),
    date("ending", repeat_until),
    choice("owner", owner, owners, true),
};
constexpr std::array reschedule_occurrence{
    entity("occurrence", occurrence_title, "Occurrence"),
    date("date", new_date, true),
};
constexpr std::array one_occurrence{entity("occurrence", occurrence_title, "Occurrence")};
// Only the contact is required among the texts and entities; the group passes `false` to override
// the builder's default. The signature is "sasasasasa(say)b".
constexpr std::array update_contact{
    entity("contact", contact_title, "Contact"),
    text("firstName", first_name),
    text("lastName", last_name),
    text("context", context),
    entity("group", group_title, "Group", false),
    avatar,
    remove_avatar,
};
constexpr std::array update_group{
    entity("group", group_title, "Group"),
    text("name", name),
    text("context", context),
};
// Has no entity parameter, as there is a single user to edit. The texts are optional, so a call
// may change one of them alone.
constexpr std::array update_user{
    text("firstName", first_name),
    text("lastName", last_name),
    text("context", {"active.workspace.user_context_label", "Your direction"}),
    avatar,
    remove_avatar,
};

// Every group when left out.
constexpr std::array contact_filters{choice("group", group_title, contact_groups, false)};

// Title arrays run parallel to the case lists: "user" takes the first title here and "contact" the
// second. Nothing checks the lengths against each other, so a case and its title have to be added
// together. They live at namespace scope because the enumerations keep only spans over them.
constexpr std::array subject_titles{Title{"active.sidebar.user", "Me"}, contact_title};
constexpr std::array kind_titles{Title{"active.tasks.action.event", "Event"},
                                 Title{"active.tasks.action.commitment", "Commitment"}};
constexpr std::array owner_titles{Title{"active.tasks.owner.mine", "Mine"},
                                  Title{"active.tasks.owner.theirs", "Theirs"}};
// Shared by the contact and the journal lists, so that "planLater" reads "Follow up" and
// "schedule" reads "Event" in both.
constexpr Title follow_up{"onboarding.people.next.defer_choice", "Follow up"};
constexpr Title event_choice{"onboarding.people.next.event_choice", "Event"};
constexpr std::array contact_next_step_titles{follow_up, event_choice};
constexpr std::array recurrence_titles{
    Title{"app_intents.metadata.keep_current_recurrence", "Keep Current Repeat Pattern"},
    Title{"app_intents.metadata.set_recurrence", "Set Repeat Pattern"},
    Title{"app_intents.metadata.remove_recurrence", "Remove Repeat Pattern"}};
constexpr std::array sentiment_titles{
    Title{"app_intents.metadata.keep_current_sentiment", "Keep Current Reaction"},
    Title{"app_intents.metadata.clear_sentiment", "Clear Reaction"},
    Title{"active.tasks.journal.sentiment.negative", "Negative"},
    Title{"active.tasks.journal.sentiment.neutral", "Neutral"},
    Title{"active.tasks.journal.sentiment.positive", "Positive"}};
// Four titles for "unchanged|clear|planLater|schedule": the case "clear" is presented as "Leave
// Undecided", and the last two are the shared contact titles.
constexpr std::array journal_next_step_titles{
    Title{"app_intents.metadata.keep_current_next_action", "Keep Current Next Action"},
    Title{"app_intents.metadata.leave_undecided", "Leave Undecided"}, follow_up, event_choice};
constexpr std::array group_titles{Title{"onboarding.people.group.align", "Align"},
                                  Title{"onboarding.people.group.partner", "Partner"},
                                  Title{"onboarding.people.group.guide", "Guide"},
                                  Title{"onboarding.people.group.network", "Network"}};
constexpr std::array disposition_titles{Title{"active.tasks.journal.status.draft", "Draft"},
                                        Title{"active.tasks.journal.complete", "Complete"}};

// The placeholders appear in the key as well as in the English text, so renaming a parameter
// changes the catalog key too, not only the sentence.
constexpr Title open_summary{"app_intents.summary.open ${target}", "Navigate to ${target}"};
// Keyed by bus method, with placeholders that must equal names in that intent's parameter array;
// for instance DeferTask uses ${task} and ${date}. OpenTasks has no entry because it has no
// parameters to show. std::pair deduces `const char*` for each name whatever its length, which
// gives the elements one type and lets the array deduce its own.
const std::array all_summaries{
    std::pair{"ActivateContact",
              Title{"app_intents.summary.make_active ${contact}", "Make ${contact} active"}},
    std::pair{"AddContact", Title{"app_intents.summary.add_contact ${firstName} ${lastName}",
                                  "Add contact ${firstName} ${lastName}"}},
    std::pair{"CompleteEntry", Title{"app_intents.summary.complete ${entry}", "Complete ${entry}"}},
    std::pair{"CompleteOnboarding", Title{"app_intents.summary.finish_setup ${checkInDate}",
                                          "Finish setup with a check-in on ${checkInDate}"}},
    std::pair{"DeactivateContact",
              Title{"app_intents.summary.make_inactive ${contact}", "Make ${contact} inactive"}},
    std::pair{"DeferTask",
              Title{"app_intents.summary.defer ${task} ${date}", "Defer ${task} to ${date}"}},
    std::pair{"DeleteAction", Title{"app_intents.summary.delete ${action}", "Delete ${action}"}},
    std::pair{"DeleteContact", Title{"app_intents.summary.delete ${contact}", "Delete ${contact}"}},
    std::pair{"EditAction", Title{"app_intents.summary.edit ${action}", "Edit ${action}"}},
    std::pair{"EditEntry", Title{"app_intents.summary.edit ${entry}", "Edit ${entry}"}},
    std::pair{"EndAction", Title{"app_intents.summary.end ${action}", "End ${action}"}},
    std::pair{"JournalOccurrence", Title{"app_intents.summary.record_interaction ${occurrence}",
                                         "Record interaction for ${occurrence}"}},
    std::pair{"OpenAction", open_summary},
    std::pair{"OpenContact", open_summary},
    std::pair{"OpenEntry", open_summary},
    std::pair{"OpenGroup", open_summary},
    std::pair{"OpenOccurrence", open_summary},
    std::pair{"OpenTask", open_summary},
    std::pair{"OpenUser", open_summary},
    std::pair{"PlanInteraction", Title{"app_intents.summary.plan_interaction ${name} ${subject}",
                                       "Plan interaction ${name} for ${subject}"}},
    std::pair{"RecordCommitment", Title{"app_intents.summary.record_commitment ${name} ${subject}",
                                        "Record commitment ${name} for ${subject}"}},
    std::pair{"RescheduleOccurrence", Title{"app_intents.summary.reschedule ${occurrence} ${date}",
                                            "Reschedule ${occurrence} to ${date}"}},
    std::pair{"SkipOccurrence",
              Title{"app_intents.summary.skip ${occurrence}", "Skip ${occurrence}"}},
    std::pair{"UpdateContact", Title{"app_intents.summary.edit ${contact}", "Edit ${contact}"}},
    std::pair{"UpdateGroupContext", Title{"app_intents.summary.edit ${group}", "Edit ${group}"}},
    std::pair{"UpdateUser",
              Title{"app_intents.summary.direction ${context}", "Set my direction to ${context}"}},
};

// One entry for each distinct case list used by the choice parameters and the contact filter. The
// case list is the key, not the name: two entries are both called "Next action" and differ only in
// their cases. A choice with a new list, or the same cases in another order, finds no enumeration
// until an entry is added here.
const std::array all_enumerations{
    Enumeration{"user|contact", subject, subject_titles},
    Enumeration{"event|commitment", {"active.action.kind_label", "Action type"}, kind_titles},
    Enumeration{owners, owner, owner_titles},
    Enumeration{contact_next_steps, next_step, contact_next_step_titles},
    Enumeration{
        "unchanged|set|remove", {"active.action.recurrence_label", "Repeats"}, recurrence_titles},
    Enumeration{sentiments, sentiment, sentiment_titles},
    Enumeration{journal_next_steps, next_step, journal_next_step_titles},
    Enumeration{"draft|complete", {"app_intents.metadata.save_as", "Save As"}, disposition_titles},
    Enumeration{contact_groups, group_title, group_titles},
};

// The two trailing flags are `confirms` and `opens`, both false when left out, so "false, true"
// marks an intent that opens the window without a confirmation. The subcommand is written out and
// not derived from the method: JournalOccurrence is "record-interaction" and OpenUser is
// "open-profile". Methods and subcommands should each stay unique, since a lookup by method
// returns the first match. OpenTasks passes an empty span for its parameters.
const std::array all_intents{
    Intent{"ActivateContact",
           "activate-contact",
           {"active.contact.make_active", "Make active"},
           activate_contact,
           true},
    Intent{"AddContact", "add-contact", {"active.people.add_contact", "Add Contact"}, add_contact},
    Intent{"CompleteEntry",
           "complete-entry",
           {"app_intents.metadata.complete_entry", "Complete Entry"},
           journal_edit},
    Intent{"CompleteOnboarding",
           "complete-onboarding",
           {"app_intents.metadata.finish_setup", "Finish Setup"},
           complete_onboarding},
    Intent{"DeactivateContact",
           "deactivate-contact",
           {"active.contact.make_inactive", "Make inactive"},
           one_contact,
           true},
    Intent{
        "DeferTask", "defer-task", {"app_intents.metadata.defer_task", "Defer Task"}, defer_task},
    Intent{"DeleteAction",
           "delete-action",
           {"app_intents.metadata.delete_action", "Delete Action"},
           delete_action,
           true},
    Intent{"DeleteContact",
           "delete-contact",
           {"app_intents.metadata.delete_contact", "Delete Contact"},
           one_contact,
           true},
    Intent{"EditAction", "edit-action", {"active.action.edit_title", "Edit action"}, edit_action},
    Intent{
        "EditEntry", "edit-entry", {"app_intents.metadata.edit_entry", "Edit Entry"}, journal_edit},
    Intent{"EndAction",
           "end-action",
           {"app_intents.metadata.end_action", "End Action"},
           one_action,
           true},
    Intent{"JournalOccurrence",
           "record-interaction",
           {"active.tasks.journal.record_interaction", "Record Interaction"},
           journal_occurrence},
    Intent{"OpenAction",
           "open-action",
           {"app_intents.metadata.open_action", "Open Action"},
           open_action,
           false,
           true},
    Intent{"OpenContact",
           "open-contact",
           {"app_intents.metadata.open_contact", "Open Contact"},
           open_contact,
           false,
           true},
    Intent{"OpenEntry",
           "open-entry",
           {"app_intents.metadata.open_entry", "Open Entry"},
           open_entry,
           false,
           true},
    Intent{"OpenGroup",
           "open-group",
           {"app_intents.metadata.open_group", "Open Group"},
           open_group,
           false,
           true},
    Intent{"OpenOccurrence",
           "open-occurrence",
           {"app_intents.metadata.open_occurrence", "Open Occurrence"},
           open_occurrence,
           false,
           true},
    Intent{"OpenTask",
           "open-task",
           {"app_intents.metadata.open_task", "Open Task"},
           open_task,
           false,
           true},
    Intent{"OpenTasks",
           "open-tasks",
           {"app_intents.metadata.open_tasks", "Open Tasks"},
           {},
           false,
           true},
    Intent{"OpenUser",
           "open-profile",
           {"app_intents.metadata.open_profile", "Open Profile"},
           open_user,
           false,
           true},
    Intent{"PlanInteraction",
           "plan-interaction",
           {"app_intents.metadata.plan_interaction", "Plan Interaction"},
           plan_interaction},
    Intent{"RecordCommitment",
           "record-commitment",
           {"app_intents.metadata.record_commitment", "Record Commitment"},
           record_commitment},
    Intent{"RescheduleOccurrence",
           "reschedule-occurrence",
           {"app_intents.metadata.reschedule_occurrence", "Reschedule Occurrence"},
           reschedule_occurrence},
    Intent{"SkipOccurrence",
           "skip-occurrence",
           {"active.action.skip_occurrence", "Skip Occurrence"},
           one_occurrence},
    Intent{"UpdateContact",
           "update-contact",
           {"onboarding.people.contact.edit_title", "Edit Contact"},
           update_contact},
    Intent{"UpdateGroupContext",
           "update-group",
           {"app_intents.metadata.update_group", "Update Group"},
           update_group},
    Intent{"UpdateUser", "update-user", {"active.user.edit_title", "Edit Profile"}, update_user},
};

// The names here are the types that entity parameters refer to, so a new type used in a parameter
// needs a row. Contacts alone have a filter: its optional choice adds "as" after the query text
// "s", which gives "sas". The explicit `true` for contacts repeats the default only to reach the
// filter field behind it.
constexpr std::array all_entities{
    Entity{"Contact", "Contacts", "contacts", contact_title, true, contact_filters},
    Entity{"Group", "Groups", "groups", group_title},
    Entity{"User", "Users", "users", user_title, false},
    Entity{"Action", "Actions", "actions", action_title},
    Entity{"Task", "Tasks", "tasks", task_title},
    Entity{"Occurrence", "Occurrences", "occurrences", occurrence_title},
    Entity{"Entry", "Entries", "entries", entry_title},
};

// The second field must match an intent's method, as it is the only link to that intent. The first
// is the shortcut's own name and differs from the intent's subcommand: "my-tasks" runs OpenTasks,
// whose subcommand is "open-tasks". ${applicationName} in the phrases is no intent parameter and
// has to be filled in separately from the arguments.
constexpr std::array all_shortcuts{
    Shortcut{"my-profile",
             "OpenUser",
             {"app_intents.metadata.open_profile", "Open Profile"},
             {"app_intents.phrases.open_profile ${applicationName}",
              "Open my profile in ${applicationName}"},
             "avatar-default"},
    Shortcut{"my-tasks",
             "OpenTasks",
             {"app_intents.metadata.open_tasks", "Open Tasks"},
             {"app_intents.phrases.open_tasks ${applicationName}",
              "Show my tasks in ${applicationName}"},
             "view-list-bullet"},
    Shortcut{"a-contact",
             "OpenContact",
             {"app_intents.metadata.open_contact", "Open Contact"},
             {"app_intents.phrases.open_contact ${applicationName}",
              "Open a contact in ${applicationName}"},
             "x-office-address-book"},
    Shortcut{
        "a-group",
        "OpenGroup",
        {"app_intents.metadata.open_group", "Open Group"},
        {"app_intents.phrases.open_group ${applicationName}", "Open a group in ${applicationName}"},
        "system-users"},
    Shortcut{"new-contact",
             "AddContact",
             {"active.people.add_contact", "Add Contact"},
             {"app_intents.phrases.add_contact ${applicationName}",
              "Add a contact in ${applicationName}"},
             "contact-new"},
    Shortcut{"edit-profile",
             "UpdateUser",
             {"active.user.edit_title", "Edit Profile"},
             {"app_intents.phrases.edit_profile ${applicationName}",
              "Edit my profile in ${applicationName}"},
             "document-edit"},
    Shortcut{"edit-contact",
             "UpdateContact",
             {"onboarding.people.contact.edit_title", "Edit Contact"},
             {"app_intents.phrases.edit_contact ${applicationName}",
              "Edit a contact in ${applicationName}"},
             "document-edit"},
    Shortcut{"new-interaction",
             "PlanInteraction",
             {"app_intents.metadata.plan_interaction", "Plan Interaction"},
             {"app_intents.phrases.plan_interaction ${applicationName}",
              "Plan an interaction in ${applicationName}"},
             "appointment-new"},
    Shortcut{"new-commitment",
             "RecordCommitment",
             {"app_intents.metadata.record_commitment", "Record Commitment"},
             {"app_intents.phrases.record_commitment ${applicationName}",
              "Record a commitment in ${applicationName}"},
             "emblem-important"},
    Shortcut{"journal",
             "JournalOccurrence",
             {"active.tasks.journal.record_interaction", "Record Interaction"},
             {"app_intents.phrases.record_interaction ${applicationName}",
              "Record an interaction in ${applicationName}"},
             "document-new"},
};

}  // namespace

// The span covers the static table in its written order, so reordering the rows changes the order
// in which callers walk them.
std::span<const Intent> intents() {
    return all_intents;
}

std::span<const Entity> entities() {
    return all_entities;
}

std::span<const Shortcut> shortcuts() {
    return all_shortcuts;
}

// Matches the bus method exactly and with case: "AddContact" is found, while the subcommand
// "add-contact" gives null. Callers have to check for null before using the result.
const Intent* find_intent(std::string_view method) {
    const auto found = std::ranges::find(all_intents, method, &Intent::method);
    // The pointer leads into the static table, so the caller neither owns nor frees it.
    return found == all_intents.end() ? nullptr : &*found;
}

// An unknown method and an intent without a summary both give none, so this cannot be used to test
// whether an intent exists.
std::optional<Title> summary(std::string_view method) {
    // The binding `name` hides the title constant of the same name within this loop.
    for (const auto& [name, title] : all_summaries) {
        // Compares characters, not addresses: the string_view on the left turns the stored pointer
        // into a view.
        if (method == name) {
            return title;
        }
    }
    return std::nullopt;
}

const Enumeration* enumeration(const Parameter& parameter) {
    // Needed because `values` of an entity parameter holds a type name, which is not a list of
    // cases to look up.
    if (parameter.kind != Kind::Choice) {
        return nullptr;
    }
    // The whole list is compared as one text: "mine|theirs" finds the owner titles, while
    // "theirs|mine" would find nothing and give null.
    const auto found = std::ranges::find(all_enumerations, parameter.values, &Enumeration::cases);
    return found == all_enumerations.end() ? nullptr : &*found;
}

// Flags and files are settled first because `required` has no say in their shape: the avatar is
// declared optional and its removal flag required, yet each has just one form.
Shape shape(const Parameter& parameter) {
    if (parameter.kind == Kind::Flag) {
        return Shape::Flag;
    }
    if (parameter.kind == Kind::File) {
        return Shape::OptionalFile;
    }
    // A fallback does not make a parameter optional on the bus. The journal's sentiment is
    // required with the default "unchanged", so its shape is a plain text and the caller has to
    // send the default itself.
    return parameter.required ? Shape::Text : Shape::OptionalText;
}

// Joining these pieces in parameter order gives a method's input signature: DeferTask, with two
// required texts, is "ss", and UpdateUser is "asasasa(say)b".
std::string_view signature(Shape value) {
    switch (value) {
        case Shape::Text:
            return "s";
        case Shape::OptionalText:
            return "as";
        case Shape::Flag:
            return "b";
        case Shape::OptionalFile:
            return "a(say)";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers
    // that warn about unhandled enumerators can point here when a shape is added.
    return "s";
}

}  // namespace orvella::kit::intents::catalog
