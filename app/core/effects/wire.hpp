// Every effect payload with codec entry points of its own: the requests the core writes, the
// answers the shell sends back, and the narrowed storage answers the core's events carry.
#pragma once

#include "app/core/effects/clipboard/clipboard.hpp"
#include "app/core/effects/device/device.hpp"
#include "app/core/effects/http/http.hpp"
#include "app/core/effects/navigation/navigation.hpp"
#include "app/core/effects/secret/secret.hpp"
#include "app/core/effects/sse/sse.hpp"
#include "app/core/effects/storage/request.hpp"
#include "app/core/effects/storage/response.hpp"
#include "app/core/effects/time/time_request.hpp"
