// Building the integration answers of a render from the service's retained responses.
#pragma once

#include "app/core/domain/workspace/reader.hpp"
#include "app/core/integration/service/integration.hpp"
#include "app/core/localization/locale.hpp"
#include "app/core/view/authenticated/active/ready/integration/integration_view_model.hpp"

namespace orvella::view::authenticated::active::ready::integration {

// One answer per retained response, under its request identifier's canonical text; the reader
// gives the group names a confirmation shows.
IntegrationViewModel integration_view_model(
    const orvella::integration::integration::Integration& service,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

IntegrationResponseViewModel response_view_model(
    const orvella::integration::integration::Response& response,
    const domain::workspace::WorkspaceReader& reader, localization::Locale locale);

}  // namespace orvella::view::authenticated::active::ready::integration
