// Client snapshots and accounts for the account view models' tests: this application's client
// from the sample snapshot, and other devices with one client each.
#pragma once

#include <string>
#include <vector>

#include "app/core/api/client/snapshot.hpp"
#include "app/core/model/testing/snapshots.hpp"

namespace orvella::view::authenticated::account_status::testing {

using api::client::AccountClient;
using api::client::AccountDevice;
using api::client::AccountSnapshot;
using api::client::ClientAccessState;
using api::client::ClientSnapshot;
using api::client::details::ShellType;

// Completes a UUID with its last digit: '1' gives 00000000-0000-4000-8000-000000000001. The 4 and
// the 8 opening the third and fourth groups mark version 4 and the standard variant.
inline api::id::ClientPublicId client_id(char last) {
    return api::id::ClientPublicId::from_str(std::string("00000000-0000-4000-8000-00000000000") +
                                             last)
        .value();
}

// Device ids end in d and the given digit, so device '1' ends in d1 and client '1' in 01, and the
// two texts differ.
inline AccountDevice account_device(char id, std::string name, std::vector<AccountClient> clients) {
    return {
        {api::id::DevicePublicId::from_str(std::string("00000000-0000-4000-8000-0000000000d") + id)
             .value(),
         api::client::update::DeviceName::try_from(name).value()},
        std::move(clients)};
}

// The two times are fixed and 86,400 seconds apart, the first one day later, so results do not
// depend on the clock.
inline AccountClient account_client(char id, ShellType shell, ClientAccessState status) {
    return {client_id(id), shell, status, {1'773'133'200, 0}, {1'773'046'800, 0}};
}

// Built on the first call and kept until the program ends, so the references other helpers take
// into it stay valid.
inline const ClientSnapshot& active_snapshot() {
    static const ClientSnapshot snapshot =
        model::testing::sample_snapshot(ClientAccessState::Active);
    return snapshot;
}

// This application's client, as the sample snapshot names it.
inline AccountClient own_client(ClientAccessState status) {
    return {active_snapshot().client().id,
            ShellType::Linux,
            status,
            {1'773'133'200, 0},
            {1'773'046'800, 0}};
}

// Reading the Active case relies on the sample being made with Active access. The user is the
// sample's; only the devices vary.
inline AccountSnapshot account(std::vector<AccountDevice> devices) {
    const auto& active = get<ClientSnapshot::Active>(active_snapshot().value);
    return {active.account->user, std::move(devices)};
}

// Keeps the sample's client and sync state and replaces the account alone.
inline ClientSnapshot with_account(AccountSnapshot account_snapshot) {
    const auto& active = get<ClientSnapshot::Active>(active_snapshot().value);
    return {ClientSnapshot::Active{
        active.client, api::Box<AccountSnapshot>(std::move(account_snapshot)), active.sync}};
}

}  // namespace orvella::view::authenticated::account_status::testing
