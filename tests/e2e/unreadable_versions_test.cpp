// Two devices of one account against a server that keeps serving changes no key of theirs opens
// or that hold no change, as a broken or hostile client of the account pushes them (sealed to a
// stranger's key, a byte of the ciphertext changed, sealed to both devices but garbage), and
// changes whose payload the listing serves as no age file at all (a header damaged on the way).
// Neither device stops: both keep them out, say so in the sidebar, take the honest changes that
// follow, and keep doing so after a restart and after downloading the workspace afresh, as a
// sign-in does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/core/encryption/codec/base64.hpp"
#include "app/core/encryption/identity.hpp"
#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/onboarded_devices.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_workspace.hpp"
#include "tests/e2e/uploads/server_versions.hpp"

namespace orvella::e2e {
namespace {

using ::testing::UnorderedElementsAre;
using view::authenticated::active::ready::workspace_conductor_sync_status::
    WorkspaceConductorSyncStatusViewModel;

constexpr auto told = "A change from another device can't be read";

using encryption::codec::Base64Alphabet;
using encryption::encrypted_payload::EncryptedPayload;
// What a listing makes of a payload's bytes on the way.
using Damage = std::function<std::string(std::string)>;

Damage replaced(std::string from, std::string to) {
    return [from = std::move(from), to = std::move(to)](std::string bytes) {
        return bytes.replace(bytes.find(from), from.size(), to);
    };
}

std::string armoured(const std::string& bytes) {
    const auto text = encryption::codec::encode_base64(
        std::vector<std::uint8_t>(bytes.begin(), bytes.end()), Base64Alphabet::Standard);
    std::string armour = "-----BEGIN AGE ENCRYPTED FILE-----\n";
    for (std::size_t at = 0; at < text.size(); at += 64) {
        armour += text.substr(at, 64) + "\n";
    }
    return armour + "-----END AGE ENCRYPTED FILE-----\n";
}

// Every listing of the workspace's versions served with the payloads at these cursors damaged.
ScriptedShell::HttpScript serving_damaged(std::map<std::uint32_t, Damage> damages) {
    return [damages = std::move(damages)](
               const effects::http::HttpRequest& request) -> std::optional<Fault> {
        if (request.method != "GET" ||
            request.url.find("/v2/workspace/versions") == std::string::npos) {
            return std::nullopt;
        }
        Fault fault;
        fault.altered = [&damages](effects::http::HttpResult served) {
            auto* ok = orvella::get_if<effects::http::HttpResult::Ok>(&served.value);
            if (ok == nullptr || ok->response.status != 200) {
                return served;
            }
            auto& body = ok->response.body;
            auto listing = nlohmann::json::parse(body.begin(), body.end());
            for (auto& version : listing["versions"]) {
                const auto damage = damages.find(version["cursor"].get<std::uint32_t>());
                if (damage == damages.end()) {
                    continue;
                }
                auto& payload = version["version"]["payload"]["encryptedPayload"];
                const auto bytes = *encryption::codec::decode_base64(payload.get<std::string>(),
                                                                     Base64Alphabet::UrlSafe);
                const auto damaged = damage->second(std::string(bytes.begin(), bytes.end()));
                payload = encryption::codec::encode_base64(
                    std::vector<std::uint8_t>(damaged.begin(), damaged.end()),
                    Base64Alphabet::UrlSafe);
            }
            const auto text = listing.dump();
            body.assign(text.begin(), text.end());
            return served;
        };
        return fault;
    };
}

class UnreadableVersions : public DevicesBehindFaults {
  protected:
    std::string token_of(const ScriptedShell& shell) const {
        return std::string(shell.keychain.at(keychain_key(stored_scope(shell), "clientToken")));
    }

    // The workspace open with nothing to send, its sidebar telling what was kept out.
    bool tells_what_was_kept_out(ScriptedShell& shell) {
        const auto view = shell.view();
        const auto* workspace = workspace_of(view);
        const auto* session = session_of(view);
        return workspace != nullptr && failed_screen(view) == nullptr && session->sync &&
               session->sync->status == WorkspaceConductorSyncStatusViewModel::Unreadable &&
               workspace->sidebar.status.sync_label == told && !waits_to_send(shell);
    }

    bool holds_everywhere(const std::string& name) {
        return holds_contact(first, name) && holds_contact(second, name) &&
               tells_what_was_kept_out(first) && tells_what_was_kept_out(second);
    }
};

TEST_F(UnreadableVersions, ChangesNoKeyOpensAreKeptOutWhileEveryOtherChangeTravels) {
    // What a broken or hostile client of the account pushes, and what the listing makes of it.
    const auto ring = accepted_ring(second);
    const auto token = token_of(second);
    const encryption::recipient::Recipients stranger{
        {encryption::passphrase::Identity::generate().to_recipient()}};
    const encryption::recipient::Recipients both{
        {device_recipient(first), device_recipient(second)}};
    const auto forged = [&](const std::string& name) {
        return *both.encrypt(contact_added_to_accepted(second, "Forged", name));
    };
    auto flipped = forged("Flipped").bytes();
    flipped.at(flipped.size() - 2) ^= 0x01;
    auto cut = contact_added_to_accepted(second, "Forged", "Cut");
    cut.resize(cut.size() / 2);
    struct BadVersion {
        std::string what;
        EncryptedPayload pushed;
        Damage on_the_way = {};
    };
    const std::vector<BadVersion> bad_versions{
        {"sealed to a stranger's key",
         *stranger.encrypt(contact_added_to_accepted(second, "Forged", "Sealed"))},
        {"a byte of its ciphertext changed", *EncryptedPayload::from_bytes(flipped)},
        {"sealed to both devices, no change",
         *both.encrypt(std::vector<std::uint8_t>{0xde, 0xad, 0xbe, 0xef})},
        {"sealed to both devices, a change cut in half", *both.encrypt(cut)},
        {"its version line changed on the way", forged("Versioned"),
         replaced("age-encryption.org/v1", "age-encryption.org/v2")},
        {"a stanza's Base64 broken on the way", forged("Stanza"), replaced("\n---", "!\n---")},
        {"its MAC line run into the stanza on the way", forged("Framed"),
         replaced("\n--- ", " --- ")},
        {"served armoured", forged("Armoured"), Damage(armoured)},
    };
    std::vector<api::workspace::versions::Cursor> kept_out;
    std::map<std::uint32_t, Damage> damages;
    for (const auto& bad : bad_versions) {
        SCOPED_TRACE(bad.what);
        ASSERT_NO_THROW(kept_out.push_back(push_change(account.server, token, ring, bad.pushed)));
        if (bad.on_the_way) {
            damages.emplace(kept_out.back().value(), bad.on_the_way);
        }
    }
    for (auto* shell : {&first, &second}) {
        shell->script_http(serving_damaged(damages));
    }

    // The first device's next push meets them as the server's head, and its change travels.
    send_each(first, send::add_contact("Kept", "Alpha"));
    ASSERT_TRUE(recovers(second, first, [&] { return holds_everywhere("Kept Alpha"); }));
    for (auto* shell : {&first, &second}) {
        EXPECT_EQ(accepted_unreadable(*shell), kept_out);
        EXPECT_THAT(contact_names(stored_workspace(*shell)),
                    UnorderedElementsAre("Grace Hopper", "Kept Alpha"));
    }

    // A restart opens the workspace it kept, and still tells.
    second.restart();
    second.send(send::launch(account.server));
    ASSERT_TRUE(
        second.run_until([&](const view::ViewModel&) { return tells_what_was_kept_out(second); }));
    send_each(first, send::add_contact("Kept", "Bravo"));
    ASSERT_TRUE(recovers(second, first, [&] { return holds_everywhere("Kept Bravo"); }));

    // Downloaded afresh from the server's first version, the workspace opens without them again.
    second.restart();
    std::filesystem::remove_all(second.disk.root() /
                                stored_scope(second).workspace_directory().path().value);
    second.send(send::launch(account.server));
    ASSERT_TRUE(
        second.run_until([&](const view::ViewModel&) { return tells_what_was_kept_out(second); }));
    EXPECT_EQ(accepted_unreadable(second), kept_out);
    send_each(second, send::add_contact("Kept", "Charlie"));
    ASSERT_TRUE(recovers(second, first, [&] { return holds_everywhere("Kept Charlie"); }));
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
    EXPECT_THAT(contact_names(stored_workspace(second)),
                UnorderedElementsAre("Grace Hopper", "Kept Alpha", "Kept Bravo", "Kept Charlie"));
}

}  // namespace
}  // namespace orvella::e2e
