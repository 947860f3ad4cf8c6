// integration::command::CommandRuntime: carries out one integration command on the open
// workspace the way the windows would, through their workflows, commands and commits and the
// store they use; the destructive ones only as far as the preview to confirm.
#pragma once

#include "app/core/commands/request/command_request.hpp"
#include "app/core/integration/command/progress.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/workspace_activity/store/workspace_store.hpp"

namespace orvella::integration::command {

struct CommandRuntime {
    static CommandProgress execute(const commands::request::CommandRequest& request,
                                   workspace_activity::WorkspaceStore& store,
                                   localization::Locale locale);
};

}  // namespace orvella::integration::command
