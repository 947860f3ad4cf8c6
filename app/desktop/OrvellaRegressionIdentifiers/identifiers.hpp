// The accessibility identifiers of every element the shell marks, by area. Views set them as
// object names; regression runs and assistive technology find elements by them.
#pragma once

#include <string_view>

namespace orvella::identifiers {

namespace application {
// Each constant is a view of a string literal, so its text lives for the whole run and a view can
// keep it without copying. `inline` gives every translation unit that includes the header the same
// object, and a namespace constant added without it would get a copy in each one. The C++ name and
// the text are independent: renaming a constant changes no lookup, while editing the literal
// changes what a search by object name finds.
inline constexpr std::string_view logout_button = "app.logout.button";
// The workspace frame test spells this text out and looks it up as a QAction under the application
// menu, so an edit here must be repeated there or its lookup returns null. A QAction is not a
// QWidget, so a search restricted to widgets does not reach it.
inline constexpr std::string_view manage_account_menu_button = "app.manage-account.menu.button";
inline constexpr std::string_view add_contact_menu_button = "app.add-contact.menu.button";
// Locking and unlocking have separate identifiers, so finding one of them tells a run which
// command it has, without reading the translated or visible label.
inline constexpr std::string_view privacy_lock_menu_button = "app.privacy.lock.menu.button";
inline constexpr std::string_view privacy_unlock_menu_button = "app.privacy.unlock.menu.button";
inline constexpr std::string_view privacy_change_passphrase_menu_button =
    "app.privacy.change-passphrase.menu.button";
inline constexpr std::string_view restart_button = "app.restart.button";
inline constexpr std::string_view workflow_primary_menu_button = "app.workflow.primary.menu.button";
inline constexpr std::string_view workflow_cancel_menu_button = "app.workflow.cancel.menu.button";
// This shares the "app.navigation." prefix with navigation_menu_button, whose next segment is a
// decimal index: index 0 gives "app.navigation.0.menu.button". The word "back" can never equal a
// number, so the two cannot collide.
inline constexpr std::string_view navigation_back_menu_button = "app.navigation.back.menu.button";
// The word "primary" stands where screen_command_menu_button puts an index, and "toolbar" where it
// puts "menu". The builder's result for index 0, "app.screen.command.0.menu.button", is therefore
// a different element even if both run the same command.
inline constexpr std::string_view primary_screen_command_toolbar_button =
    "app.screen.command.primary.toolbar.button";
// The notice that a help page could not be opened, with its address.
inline constexpr std::string_view unopened_link_notice = "app.help.unopened.notice";
}  // namespace application

// The screen of a start-up that stopped.
namespace startup {
// Start-up has its own retry text. The lock, passphrase and recovery forms under `authentication`
// each have another, so a run that waits for a retry button must name the stage it expects to have
// failed.
inline constexpr std::string_view retry_button = "startup.retry.button";
inline constexpr std::string_view sign_in_again_button = "startup.sign-in-again.button";
}  // namespace startup

namespace form {
// The line under a form naming the fields its refused command still needs.
inline constexpr std::string_view missing_fields = "app.form.missing.label";
}  // namespace form

namespace account {
// Short names such as `root` and `cancel_button` recur in several namespaces with different texts.
// Keep the area in front when using them, because a using-directive for two areas can make the
// name ambiguous.
inline constexpr std::string_view root = "account.root";
inline constexpr std::string_view version = "account.version";
// The plural "devices" keeps this text out of the "account.device." prefix that the device
// builders use. A prefix search for device entries thus does not count the empty-list element as a
// device.
inline constexpr std::string_view other_devices_empty = "account.devices.other.empty";
inline constexpr std::string_view lock_button = "account.lock.button";
inline constexpr std::string_view change_passphrase_button = "account.change-passphrase.button";
inline constexpr std::string_view rotate_recovery_key_button = "account.rotate-recovery-key.button";
// This is a different element from application::logout_button, whose text is "app.logout.button".
// The area segment is all that separates them, so a search by the ending "logout.button" matches
// both.
inline constexpr std::string_view logout_button = "account.logout.button";
// The button's text starts with "account.delete." just as the deletion workflow's parts do. A
// prefix search therefore cannot show whether the workflow is open; look for delete_workflow_root
// instead.
inline constexpr std::string_view delete_account_button = "account.delete.button";
// A workflow root's text is not a prefix of its parts: "account.delete.code.input" does not begin
// with "account.delete.workflow". Whether a part lies inside the workflow has to come from the
// object tree, not from comparing texts.
inline constexpr std::string_view delete_workflow_root = "account.delete.workflow";
inline constexpr std::string_view delete_continue_button = "account.delete.continue.button";
inline constexpr std::string_view delete_code_input = "account.delete.code.input";
inline constexpr std::string_view delete_resend_button = "account.delete.resend.button";
inline constexpr std::string_view delete_phrase_input = "account.delete.phrase.input";
inline constexpr std::string_view delete_confirm_button = "account.delete.confirm.button";
inline constexpr std::string_view delete_cancel_button = "account.delete.cancel.button";
}  // namespace account

namespace authentication {
// The texts in this area begin with "auth.", not with the namespace's full name, so the prefix
// cannot be derived from the namespace when adding or searching for an identifier.
inline constexpr std::string_view email_input = "auth.email.input";
inline constexpr std::string_view email_submit_button = "auth.email.submit.button";
inline constexpr std::string_view email_recover_button = "auth.email.recover.button";
// The C++ names say "verification" while the texts say "verify". Code that finds elements by text
// must use the second spelling.
inline constexpr std::string_view verification_warning = "auth.verify.warning";
inline constexpr std::string_view verification_code_input = "auth.verify.code.input";
inline constexpr std::string_view verification_dismiss_button = "auth.verify.dismiss.button";
inline constexpr std::string_view verification_resend_button = "auth.verify.resend.button";
// The text puts the field's subject before the part, "name.first", so "auth.name." covers both
// inputs and the submit button. Other areas also have a `first_name_input`, each with its own
// text, so a form reused elsewhere needs the constant of its own area.
inline constexpr std::string_view first_name_input = "auth.name.first.input";
inline constexpr std::string_view last_name_input = "auth.name.last.input";
inline constexpr std::string_view name_submit_button = "auth.name.submit.button";
// The prefix "auth.recovery." is shared by the key's display, the prompt for entering a key and
// the rotation buttons further down. Finding something under it does not tell which of these is
// showing; match a whole identifier.
inline constexpr std::string_view recovery_key_text = "auth.recovery.key.text";
inline constexpr std::string_view recovery_copy_button = "auth.recovery.copy.button";
inline constexpr std::string_view recovery_decline_button = "auth.recovery.decline.button";
inline constexpr std::string_view recovery_continue_button = "auth.recovery.continue.button";
// The "locked" texts and the "lock" texts that follow belong to separate sets. A search for
// "auth.lock" without the closing dot matches both, for example "auth.locked.retry.button" and
// "auth.lock.retry.button"; with the dot it matches the second alone.
inline constexpr std::string_view locked_warning = "auth.locked.warning";
inline constexpr std::string_view locked_passphrase_input = "auth.locked.passphrase.input";
inline constexpr std::string_view locked_submit_button = "auth.locked.submit.button";
inline constexpr std::string_view locked_retry_button = "auth.locked.retry.button";
inline constexpr std::string_view locked_cancel_button = "auth.locked.cancel.button";
inline constexpr std::string_view lock_workflow_root = "auth.lock.workflow";
// The passphrase and its confirmation are separate inputs with separate identifiers, so a run can
// fill them with different values to exercise a mismatch. The locked set above has a passphrase
// input and no confirmation.
inline constexpr std::string_view lock_passphrase_input = "auth.lock.passphrase.input";
inline constexpr std::string_view lock_confirmation_input = "auth.lock.confirmation.input";
inline constexpr std::string_view lock_submit_button = "auth.lock.submit.button";
inline constexpr std::string_view lock_retry_button = "auth.lock.retry.button";
inline constexpr std::string_view lock_dismiss_button = "auth.lock.dismiss.button";
// The whole set keeps the hyphenated segment "change-passphrase", as do the account button and the
// menu item that carry the same words. Splitting it at the hyphen or adding a dot there would take
// an element out of the set's common prefix.
inline constexpr std::string_view change_passphrase_workflow_root =
    "auth.change-passphrase.workflow";
inline constexpr std::string_view change_passphrase_old_input = "auth.change-passphrase.old.input";
inline constexpr std::string_view change_passphrase_new_input = "auth.change-passphrase.new.input";
inline constexpr std::string_view change_passphrase_confirmation_input =
    "auth.change-passphrase.confirmation.input";
inline constexpr std::string_view change_passphrase_submit_button =
    "auth.change-passphrase.submit.button";
inline constexpr std::string_view change_passphrase_retry_button =
    "auth.change-passphrase.retry.button";
inline constexpr std::string_view change_passphrase_dismiss_button =
    "auth.change-passphrase.dismiss.button";
inline constexpr std::string_view recovery_warning = "auth.recovery.warning";
inline constexpr std::string_view recovery_prompt_input = "auth.recovery.prompt.input";
// The extra "prompt" segment sets this submit button and its input apart from the key display's
// buttons, which sit directly under "auth.recovery.".
inline constexpr std::string_view recovery_prompt_submit_button =
    "auth.recovery.prompt.submit.button";
inline constexpr std::string_view recovery_retry_button = "auth.recovery.retry.button";
inline constexpr std::string_view recovery_dismiss_button = "auth.recovery.dismiss.button";
// The "rotate" segment separates these three from the general recovery buttons:
// "auth.recovery.rotate.retry.button" is one element and "auth.recovery.retry.button" another.
// Dropping the segment would give two elements the same object name.
inline constexpr std::string_view rotate_recovery_acknowledge_button =
    "auth.recovery.rotate.acknowledge.button";
inline constexpr std::string_view rotate_recovery_retry_button =
    "auth.recovery.rotate.retry.button";
inline constexpr std::string_view rotate_recovery_dismiss_button =
    "auth.recovery.rotate.dismiss.button";
}  // namespace authentication

namespace admission {
// The fixed admission elements have no "client" segment, while the builders for admitting and
// rejecting put "client." and the id after "admission.". A client whose id happened to be "cancel"
// would still get "admission.client.cancel.admit.button", clear of the fixed cancel button.
inline constexpr std::string_view waiting = "admission.waiting";
inline constexpr std::string_view completion_button = "admission.completion.button";
inline constexpr std::string_view cancel_button = "admission.cancel.button";
inline constexpr std::string_view requested = "admission.requested";
}  // namespace admission

namespace workspace {
// The workspace frame test expects no visible widget with this text while a new workspace
// onboards. It spells the text out, and a check for absence also passes when the name is simply
// different, so change both places together or the check no longer tests anything.
inline constexpr std::string_view active_root = "workspace.active.root";
// The second segment has an underscore, "update_required", where other compound segments use a
// hyphen. A search must repeat it exactly, since object names are compared character by character.
inline constexpr std::string_view update_required_message = "workspace.update_required.message";
// The tasks screen is named under "workspace.", while the elements of the `tasks` area start with
// "tasks.". A prefix search for "tasks." therefore finds those elements but not the screen itself.
inline constexpr std::string_view tasks_screen = "workspace.tasks.screen";
// The back command has this element and a menu item, application::navigation_back_menu_button. The
// two texts differ, so a run chooses which route it exercises.
inline constexpr std::string_view navigation_back_button = "workspace.navigation.back.button";
inline constexpr std::string_view notice = "workspace.notice";
}  // namespace workspace

// Parts every screen may show.
namespace screen {
// The text names no area, and several screens may carry the mark at once. Start the search from
// the screen in question, because a findChild from the window returns just one of the matches.
inline constexpr std::string_view warning_mark = "warning.mark";
}  // namespace screen

namespace profile {
// This text is the beginning of the next one, "profile.individual.name.user". Compare whole
// identifiers here, since a prefix match on the first also accepts the second.
inline constexpr std::string_view individual_name = "profile.individual.name";
inline constexpr std::string_view individual_user_name = "profile.individual.name.user";
inline constexpr std::string_view heatmap = "profile.heatmap";
inline constexpr std::string_view recent_entries = "profile.recent-entries";
// This is a beginning, not a complete identifier: the closing dot is there for a day's own part to
// follow. Convert the view to a std::string before appending, as the builders do, since `+` does
// not join a string_view and a string before C++26. The "day." segment keeps such names apart from
// "profile.history.empty" and "profile.history.button".
inline constexpr std::string_view history_day_prefix = "profile.history.day.";
inline constexpr std::string_view history_empty = "profile.history.empty";
inline constexpr std::string_view events = "profile.events";
inline constexpr std::string_view commitments = "profile.commitments";
inline constexpr std::string_view schedule = "profile.schedule";
inline constexpr std::string_view group_screen = "profile.group.screen";
inline constexpr std::string_view group_scroll = "profile.group.scroll";
// The button's text is the explanation's text with ".button" added. The context help and the
// individual's group information follow the same pairing, so a run can press the longer name and
// then look for the shorter one, but it must match each exactly.
inline constexpr std::string_view group_explanation_button = "profile.group.explanation.button";
inline constexpr std::string_view group_explanation = "profile.group.explanation";
inline constexpr std::string_view group_empty = "profile.group.empty";
// The text extends that of `group_empty` with the action's name, so it can be told apart from the
// sidebar's and the menu's ways of adding a contact, which have their own identifiers.
inline constexpr std::string_view group_empty_add_contact_button =
    "profile.group.empty.add-contact.button";
inline constexpr std::string_view edit_group_button = "profile.group.edit.button";
inline constexpr std::string_view individual_screen = "profile.individual.screen";
inline constexpr std::string_view individual_scroll = "profile.individual.scroll";
// No group is named in this text, so it does not tell which group's context is being edited. The
// onboarding review does name it: its builder gives "onboarding.review.group.align.context.input"
// for "align".
inline constexpr std::string_view group_context_input = "profile.group.context.input";
inline constexpr std::string_view individual_context_input = "profile.individual.context.input";
inline constexpr std::string_view context_disclosure_button = "profile.context.disclosure.button";
inline constexpr std::string_view context_help_button = "profile.context.help.button";
inline constexpr std::string_view context_help = "profile.context.help";
// These are the profile's own inputs. The user's name also has inputs in the sign-up, onboarding
// and workspace user forms, under other prefixes, so text typed through this identifier never
// lands in one of those.
inline constexpr std::string_view user_first_name_input = "profile.user.first.input";
inline constexpr std::string_view user_last_name_input = "profile.user.last.input";
inline constexpr std::string_view lifecycle_button = "profile.contact.lifecycle.button";
inline constexpr std::string_view delete_button = "profile.contact.delete.button";
inline constexpr std::string_view upcoming_button = "profile.upcoming.button";
inline constexpr std::string_view history_button = "profile.history.button";
inline constexpr std::string_view individual_group_button = "profile.individual.group.button";
inline constexpr std::string_view individual_group_info_button =
    "profile.individual.group.info.button";
inline constexpr std::string_view individual_group_info = "profile.individual.group.info";
}  // namespace profile

namespace tasks {
inline constexpr std::string_view search_input = "tasks.search.input";
inline constexpr std::string_view clear_search_button = "tasks.search.clear.button";
// The date filter's texts have two prefixes: the editor and its inputs use "tasks.filter.dates.",
// while its summary and clear button use "tasks.task.filter.date.". A search for either prefix
// finds only part of the filter.
inline constexpr std::string_view date_filter_editor = "tasks.filter.dates.editor";
// The text ends in "close", without the ".button" that the constant's name suggests. A search for
// buttons by their ending misses it.
inline constexpr std::string_view close_date_filter_button = "tasks.filter.dates.close";
inline constexpr std::string_view edit_date_filter_button = "tasks.filter.dates.edit.button";
inline constexpr std::string_view from_date_input = "tasks.filter.dates.from.input";
inline constexpr std::string_view to_date_input = "tasks.filter.dates.to.input";
// The "tasks.task." prefix is shared with the commands of single tasks: task_row_command("7",
// "edit.menu") gives "tasks.task.7.edit.menu". Counting names under the prefix would count this
// list and the filter elements as well as the tasks' commands.
inline constexpr std::string_view task_list = "tasks.task.list";
// The status, kind, scope and owner filter builders extend this text, for instance to
// "tasks.task.filter.owner.7.button". The sentiment builder does not: it starts with
// "tasks.filter.sentiment.", so a search beginning here leaves the sentiment choices out.
inline constexpr std::string_view task_filter = "tasks.task.filter";
inline constexpr std::string_view group_filter_menu = "tasks.task.filter.groups.menu";
inline constexpr std::string_view individual_filter_menu = "tasks.task.filter.individuals.menu";
inline constexpr std::string_view task_filter_summary = "tasks.task.filter.summary";
inline constexpr std::string_view task_sort = "tasks.task.sort";
inline constexpr std::string_view date_filter_summary = "tasks.task.filter.date.summary";
inline constexpr std::string_view clear_date_filter_button = "tasks.task.filter.date.clear.button";
// The detail's fixed parts share "tasks.detail." with the builders that add a task's or an entry's
// id after "task." or "entry.". The word after the prefix tells a fixed part from a built one.
inline constexpr std::string_view detail_root = "tasks.detail.root";
inline constexpr std::string_view detail_title = "tasks.detail.title";
inline constexpr std::string_view detail_kind = "tasks.detail.kind";
inline constexpr std::string_view detail_due_date = "tasks.detail.due-date";
inline constexpr std::string_view detail_completed_date = "tasks.detail.completed-date";
// The completed texts and the complete buttons differ by one letter:
// "tasks.journal.completed.sentiment" against "tasks.journal.complete.button". Include the dot
// after "complete" when searching for the command, or the finished entry's texts match too.
inline constexpr std::string_view completed_sentiment = "tasks.journal.completed.sentiment";
// This differs from the "tasks.detail." names by a single "s", and the target buttons below extend
// it. Searching for "tasks.detail" without a dot would mix the two sets.
inline constexpr std::string_view details = "tasks.details";
inline constexpr std::string_view target_button = "tasks.details.target.button";
inline constexpr std::string_view target_menu_button = "tasks.details.target.menu.button";
inline constexpr std::string_view completed_observations = "tasks.journal.completed.observations";
inline constexpr std::string_view completed_comments = "tasks.journal.completed.comments";
inline constexpr std::string_view journal_scroll = "tasks.journal.scroll";
inline constexpr std::string_view observations_input = "tasks.journal.observations.input";
// The choice for writing an entry has a different text from `completed_sentiment` above. A run can
// therefore tell an editable sentiment from one shown on a completed entry by the identifier
// alone.
inline constexpr std::string_view sentiment_choice = "tasks.journal.sentiment.choice";
inline constexpr std::string_view comments_input = "tasks.journal.comments.input";
inline constexpr std::string_view next_action_choice = "tasks.journal.nextaction.choice";
inline constexpr std::string_view next_action_event_input = "tasks.journal.nextaction.event.input";
// Date pickers in this area end in ".date" although their constants end in `date_picker`. The date
// filter's two fields are named differently again and end in ".input".
inline constexpr std::string_view next_action_date_picker = "tasks.journal.nextaction.date";
inline constexpr std::string_view complete_button = "tasks.journal.complete.button";
inline constexpr std::string_view edit_entry_button = "tasks.journal.edit.button";
inline constexpr std::string_view done_editing_entry_button = "tasks.journal.done.button";
// The journal's complete, edit and done commands each have a plain button, a toolbar button and a
// menu item, told apart by the segment before "button". Sharing one text would leave a search
// unable to choose between the places where the command appears.
inline constexpr std::string_view complete_toolbar_button = "tasks.journal.complete.toolbar.button";
inline constexpr std::string_view edit_entry_toolbar_button = "tasks.journal.edit.toolbar.button";
inline constexpr std::string_view done_editing_entry_toolbar_button =
    "tasks.journal.done.toolbar.button";
inline constexpr std::string_view edit_entry_menu_button = "tasks.journal.edit.menu.button";
inline constexpr std::string_view done_editing_entry_menu_button = "tasks.journal.done.menu.button";
// The schedule set repeats the journal's complete command under "tasks.schedule.", again with
// plain, toolbar and menu forms. Finding the journal's button is no sign that the schedule's is
// present.
inline constexpr std::string_view schedule_complete_button = "tasks.schedule.complete.button";
inline constexpr std::string_view schedule_action_kind_choice = "tasks.schedule.action.kind.choice";
inline constexpr std::string_view schedule_action_title_input = "tasks.schedule.action.title.input";
inline constexpr std::string_view schedule_action_date_picker = "tasks.schedule.action.date";
inline constexpr std::string_view schedule_action_owner_choice =
    "tasks.schedule.action.owner.choice";
inline constexpr std::string_view schedule_complete_toolbar_button =
    "tasks.schedule.complete.toolbar.button";
inline constexpr std::string_view schedule_defer_menu = "tasks.schedule.defer.menu";
inline constexpr std::string_view schedule_complete_menu_button =
    "tasks.schedule.complete.menu.button";
// Rescheduling and deferring are separate menus in the journal. The schedule set has its own defer
// menu, "tasks.schedule.defer.menu", so the segment after "tasks." decides which one a run opens.
inline constexpr std::string_view reschedule_menu = "tasks.journal.reschedule.menu";
inline constexpr std::string_view defer_menu = "tasks.journal.defer.menu";
inline constexpr std::string_view complete_menu_button = "tasks.journal.complete.menu.button";
inline constexpr std::string_view skip_menu_button = "tasks.journal.skip.menu.button";
inline constexpr std::string_view end_menu_button = "tasks.journal.end.menu.button";
inline constexpr std::string_view delete_menu_button = "tasks.journal.delete.menu.button";
inline constexpr std::string_view action_details = "tasks.action.details";
inline constexpr std::string_view action_summary = "tasks.action.summary";
inline constexpr std::string_view action_failure = "tasks.action.failure";
inline constexpr std::string_view action_date_picker = "tasks.action.date";
// Edit, skip, end and delete each have a button here and a menu item below, which adds "menu."
// before "button". A new command needs both texts if it is to be found in both places.
inline constexpr std::string_view action_edit_button = "tasks.action.edit.button";
inline constexpr std::string_view action_skip_button = "tasks.action.skip.button";
inline constexpr std::string_view action_end_button = "tasks.action.end.button";
inline constexpr std::string_view action_delete_button = "tasks.action.delete.button";
inline constexpr std::string_view action_end_menu_button = "tasks.action.end.menu.button";
inline constexpr std::string_view action_delete_menu_button = "tasks.action.delete.menu.button";
inline constexpr std::string_view action_edit_menu_button = "tasks.action.edit.menu.button";
inline constexpr std::string_view action_skip_menu_button = "tasks.action.skip.menu.button";
// Like the profile's day prefix, this needs a row's own part after the dot before it names
// anything. It differs from the "tasks.task." prefix of the row's commands, so a row and its menu
// items cannot be matched by a common beginning that includes the id.
inline constexpr std::string_view task_row_prefix = "tasks.row.";
}  // namespace tasks

namespace sidebar {
// The workspace frame test expects this to be absent during onboarding and writes the text out
// itself. As with the active workspace's root, an edit made only here would leave that check
// passing without looking for the sidebar.
inline constexpr std::string_view root = "sidebar.root";
inline constexpr std::string_view tasks_tile = "sidebar.tasks.tile";
// The user's row has a fixed text, whereas a contact's row carries an id, as in
// "sidebar.contact.7.row". The photo builder covers both kinds and takes "user" for this row,
// giving "sidebar.person.user.photo".
inline constexpr std::string_view user_row = "sidebar.user.row";
// Editing from the row's menu and editing by swipe have separate identifiers, matching the pair
// that the builders make for each contact. The ending, "menu" or "swipe", says which gesture a run
// uses.
inline constexpr std::string_view user_edit_menu = "sidebar.user.edit.menu";
inline constexpr std::string_view user_edit_swipe = "sidebar.user.edit.swipe";
inline constexpr std::string_view account_button = "sidebar.account.button";
// The group and lifecycle filter builders extend this text: group_filter("all") gives
// "sidebar.contacts.filter.group.all". Changing it here does not change them, because they hold
// their own literals.
inline constexpr std::string_view contacts_filter = "sidebar.contacts.filter";
inline constexpr std::string_view add_contact_button = "sidebar.add-contact.button";
inline constexpr std::string_view status_footer = "sidebar.status.footer";
inline constexpr std::string_view contacts_search = "sidebar.contacts.search";
// The list, filter and search use the plural "contacts", while a contact's own elements use
// "sidebar.contact." and an id. The plural keeps these shared elements out of a prefix search for
// single contacts.
inline constexpr std::string_view contact_list = "sidebar.contacts.list";
}  // namespace sidebar

namespace contact_lifecycle {
inline constexpr std::string_view workflow_root = "contact.lifecycle.workflow";
// The next action's choice, event input and date recur as a set of three in the task journal, the
// workspace contact form and the onboarding contact form. A change to the set's spelling has to be
// made in each area, since no constant is built from another.
inline constexpr std::string_view next_action_choice = "contact.lifecycle.nextaction.choice";
inline constexpr std::string_view next_action_event_input =
    "contact.lifecycle.nextaction.event.input";
inline constexpr std::string_view next_action_date = "contact.lifecycle.nextaction.date";
}  // namespace contact_lifecycle

namespace action_delete {
inline constexpr std::string_view workflow_root = "action.delete.workflow";
}  // namespace action_delete

namespace workspace_contact {
// The contact form exists here and in onboarding, where the texts start with
// "onboarding.people.contact.". Use the constants of the form being shown:
// "workspace.contact.save.button" does not find the onboarding form's save button.
inline constexpr std::string_view workflow_root = "workspace.contact.workflow";
inline constexpr std::string_view avatar_preview = "workspace.contact.avatar.preview";
inline constexpr std::string_view avatar_select_button = "workspace.contact.avatar.select.button";
inline constexpr std::string_view avatar_paste_button = "workspace.contact.avatar.paste.button";
inline constexpr std::string_view avatar_remove_button = "workspace.contact.avatar.remove.button";
inline constexpr std::string_view context_input = "workspace.contact.context.input";
inline constexpr std::string_view first_name_input = "workspace.contact.first.input";
inline constexpr std::string_view last_name_input = "workspace.contact.last.input";
inline constexpr std::string_view group_choice = "workspace.contact.group.choice";
inline constexpr std::string_view next_action_choice = "workspace.contact.nextaction.choice";
inline constexpr std::string_view next_action_event_input =
    "workspace.contact.nextaction.event.input";
inline constexpr std::string_view next_action_date_picker = "workspace.contact.nextaction.date";
inline constexpr std::string_view cancel_button = "workspace.contact.cancel.button";
inline constexpr std::string_view save_button = "workspace.contact.save.button";
}  // namespace workspace_contact

namespace workspace_user {
inline constexpr std::string_view workflow_root = "workspace.user.workflow";
// The user's picture elements repeat the contact form's names under "workspace.user.". Selecting,
// pasting and removing are separate buttons, so a run can exercise each way of changing the
// picture by itself.
inline constexpr std::string_view avatar_preview = "workspace.user.avatar.preview";
inline constexpr std::string_view avatar_select_button = "workspace.user.avatar.select.button";
inline constexpr std::string_view avatar_paste_button = "workspace.user.avatar.paste.button";
inline constexpr std::string_view avatar_remove_button = "workspace.user.avatar.remove.button";
inline constexpr std::string_view first_name_input = "workspace.user.first.input";
inline constexpr std::string_view last_name_input = "workspace.user.last.input";
inline constexpr std::string_view context_input = "workspace.user.context.input";
inline constexpr std::string_view cancel_button = "workspace.user.cancel.button";
inline constexpr std::string_view save_button = "workspace.user.save.button";
}  // namespace workspace_user

namespace workspace_group {
inline constexpr std::string_view workflow_root = "workspace.group.workflow";
// The group form has a single name input, unlike the contact and user forms with their first and
// last names, so code that fills the forms in common cannot assume the same fields.
inline constexpr std::string_view name_input = "workspace.group.name.input";
inline constexpr std::string_view context_input = "workspace.group.context.input";
inline constexpr std::string_view cancel_button = "workspace.group.cancel.button";
inline constexpr std::string_view save_button = "workspace.group.save.button";
}  // namespace workspace_group

namespace workspace_action {
inline constexpr std::string_view workflow_root = "workspace.action.workflow";
inline constexpr std::string_view heading = "workspace.action.heading";
inline constexpr std::string_view add_button = "workspace.action.add.button";
inline constexpr std::string_view failure = "workspace.action.failure";
// This text and those of the kind, title, date and owner are also the beginnings of the capture
// form's identifiers below. An exact match is needed to reach the action form, because a prefix
// match accepts either form's field.
inline constexpr std::string_view target_choice = "workspace.action.target.choice";
inline constexpr std::string_view kind_choice = "workspace.action.kind.choice";
inline constexpr std::string_view title_input = "workspace.action.title.input";
inline constexpr std::string_view date_picker = "workspace.action.date";
inline constexpr std::string_view owner_choice = "workspace.action.owner.choice";
inline constexpr std::string_view recurrence_choice = "workspace.action.recurrence.choice";
inline constexpr std::string_view cancel_button = "workspace.action.cancel.button";
inline constexpr std::string_view save_button = "workspace.action.save.button";
}  // namespace workspace_action

namespace workspace_interaction {
// The namespace says "interaction" but the texts say "entry.capture". The add button shares that
// beginning with the form's root and fields, so finding a name under "workspace.entry.capture"
// does not prove that the form is open.
inline constexpr std::string_view add_button = "workspace.entry.capture.add.button";
inline constexpr std::string_view root = "workspace.entry.capture";
// From here to the owner, each text is the action form's text with ".capture" added:
// "workspace.action.target.choice" becomes "workspace.action.target.choice.capture". The suffix
// keeps the two forms' fields apart. These are separate literals, so a change to the action form's
// spelling must be repeated here to keep the pattern.
inline constexpr std::string_view target = "workspace.action.target.choice.capture";
inline constexpr std::string_view kind = "workspace.action.kind.choice.capture";
inline constexpr std::string_view name = "workspace.action.title.input.capture";
inline constexpr std::string_view date = "workspace.action.date.capture";
inline constexpr std::string_view owner = "workspace.action.owner.choice.capture";
inline constexpr std::string_view observations = "workspace.entry.capture.observations";
inline constexpr std::string_view comments = "workspace.entry.capture.comments";
inline constexpr std::string_view sentiment = "workspace.entry.capture.sentiment";
// The segment is hyphenated here, "next-action", while the other forms write "nextaction". A
// search for one spelling does not find the other.
inline constexpr std::string_view next_action = "workspace.entry.capture.next-action";
// Save and cancel end in the bare command, without ".button", unlike those of the other workspace
// forms. Code that builds a form's button names from a common ending cannot cover this one.
inline constexpr std::string_view save = "workspace.entry.capture.save";
inline constexpr std::string_view cancel = "workspace.entry.capture.cancel";
inline constexpr std::string_view failure = "workspace.entry.capture.failure";
}  // namespace workspace_interaction

namespace intents_question {
inline constexpr std::string_view window = "intents.question.window";
inline constexpr std::string_view prompt_text = "intents.question.prompt.text";
// The question's possible answers have one identifier each by kind: a choice, a date or a text.
// The identifier says nothing about which question is asked, so a run has to read the prompt as
// well.
inline constexpr std::string_view choice = "intents.question.choice";
inline constexpr std::string_view date_input = "intents.question.date.input";
inline constexpr std::string_view text_input = "intents.question.text.input";
inline constexpr std::string_view answer_button = "intents.question.answer.button";
inline constexpr std::string_view cancel_button = "intents.question.cancel.button";
}  // namespace intents_question

namespace workspace_confirmation {
// The confirmation's texts do not say what is being confirmed. A run must know which command it
// gave before pressing `confirm_button`, as the identifier would be the same for another one.
inline constexpr std::string_view cancel_button = "workspace.confirmation.cancel.button";
inline constexpr std::string_view confirm_button = "workspace.confirmation.confirm.button";
}  // namespace workspace_confirmation

namespace onboarding_stage {
inline constexpr std::string_view failure_text = "onboarding.stage.failure.text";
}  // namespace onboarding_stage

namespace onboarding_user {
inline constexpr std::string_view heading_text = "onboarding.user.heading.text";
inline constexpr std::string_view first_name_input = "onboarding.user.first.input";
inline constexpr std::string_view last_name_input = "onboarding.user.last.input";
inline constexpr std::string_view context_input = "onboarding.user.context.input";
inline constexpr std::string_view continue_button = "onboarding.user.continue.button";
}  // namespace onboarding_user

namespace onboarding_goal {
inline constexpr std::string_view heading_text = "onboarding.goal.heading.text";
// Previous and next are separate from back and continue, so a run must pick the right pair. The
// goal pages have names from the `page` builder in this same namespace, which adds an id after
// "onboarding.goal.page.".
inline constexpr std::string_view previous_button = "onboarding.goal.previous.button";
inline constexpr std::string_view next_button = "onboarding.goal.next.button";
inline constexpr std::string_view back_button = "onboarding.goal.back.button";
inline constexpr std::string_view continue_button = "onboarding.goal.continue.button";
}  // namespace onboarding_goal

namespace onboarding_people {
// The contact form's fixed names share "onboarding.people.contact." with the built names of listed
// contacts, such as "onboarding.people.contact.7.name". A prefix search returns form fields and
// contacts together, so use this root to tell whether the form is present.
inline constexpr std::string_view contact_workflow_root = "onboarding.people.contact.workflow";
inline constexpr std::string_view heading_text = "onboarding.people.heading.text";
// This acts on the selection and carries no id, whereas contact_edit_button puts the contact's id
// in the text. A run using this one has to select the intended contact first.
inline constexpr std::string_view selected_edit_button = "onboarding.people.selected.edit.button";
inline constexpr std::string_view selected_delete_button =
    "onboarding.people.selected.delete.button";
inline constexpr std::string_view delete_confirm_button = "onboarding.people.delete.confirm.button";
// Cancelling a deletion and cancelling the contact form are different buttons: this one has
// "delete" where `contact_cancel_button` has "contact". Confusing them would leave the other step
// open.
inline constexpr std::string_view delete_cancel_button = "onboarding.people.delete.cancel.button";
inline constexpr std::string_view back_button = "onboarding.people.back.button";
inline constexpr std::string_view add_contact_button = "onboarding.people.add.button";
inline constexpr std::string_view continue_button = "onboarding.people.continue.button";
inline constexpr std::string_view contact_avatar_preview =
    "onboarding.people.contact.avatar.preview";
inline constexpr std::string_view contact_avatar_select_button =
    "onboarding.people.contact.avatar.select.button";
inline constexpr std::string_view contact_avatar_paste_button =
    "onboarding.people.contact.avatar.paste.button";
inline constexpr std::string_view contact_avatar_remove_button =
    "onboarding.people.contact.avatar.remove.button";
inline constexpr std::string_view contact_context_input = "onboarding.people.contact.context.input";
inline constexpr std::string_view contact_first_name_input =
    "onboarding.people.contact.first.input";
inline constexpr std::string_view contact_last_name_input = "onboarding.people.contact.last.input";
inline constexpr std::string_view contact_group_choice = "onboarding.people.contact.group.choice";
inline constexpr std::string_view contact_next_action_choice =
    "onboarding.people.contact.nextaction.choice";
inline constexpr std::string_view contact_next_action_event_input =
    "onboarding.people.contact.nextaction.event.input";
inline constexpr std::string_view contact_next_action_date_picker =
    "onboarding.people.contact.nextaction.date";
inline constexpr std::string_view contact_cancel_button = "onboarding.people.contact.cancel.button";
inline constexpr std::string_view contact_save_button = "onboarding.people.contact.save.button";
}  // namespace onboarding_people

namespace onboarding_review {
inline constexpr std::string_view heading_text = "onboarding.review.heading.text";
inline constexpr std::string_view content = "onboarding.review.content";
// The user's context has a fixed text because there is one user, while the review's group contexts
// are built with a segment and end in ".context.input". This one has no "input" ending, so a
// search for inputs does not return it.
inline constexpr std::string_view user_context = "onboarding.review.user.context";
inline constexpr std::string_view edit_user_button = "onboarding.review.user.edit.button";
// The text writes "checkin" as one word although the constant separates it. Searches must follow
// the text.
inline constexpr std::string_view check_in_date_picker = "onboarding.review.checkin.date";
inline constexpr std::string_view back_button = "onboarding.review.back.button";
// The review ends with "finish" where the user, goal and people steps have "continue". A run that
// steps through onboarding by pressing each step's continue button needs a separate case for this
// last name.
inline constexpr std::string_view finish_button = "onboarding.review.finish.button";
}  // namespace onboarding_review

}  // namespace orvella::identifiers
