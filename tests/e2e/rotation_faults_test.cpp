// The recovery key rotated on one of two devices of the account while the re-keyed workspace's
// snapshot push, or the upload of its re-keyed picture, meets a fault, one at a time, on
// whichever device meets it, or the snapshot push is never answered: the workspace stays open, a
// contact added meanwhile is kept (and answered at once while the push hangs), and the rotation
// completes once the server answers again, both devices following the new ring with every change
// and the picture, with no restart. So it does once the disks take the re-keyed picture, or the
// re-keyed snapshot's files, again.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/core/view/wire.hpp"
#include "tests/e2e/activity_events.hpp"
#include "tests/e2e/burst_changes.hpp"
#include "tests/e2e/devices.hpp"
#include "tests/e2e/integration_answers.hpp"
#include "tests/e2e/refusing_disk.hpp"
#include "tests/e2e/rotated_recovery_key.hpp"
#include "tests/e2e/server_fault_table.hpp"
#include "tests/e2e/stored_asset.hpp"
#include "tests/e2e/stored_workspace.hpp"

namespace orvella::e2e {
namespace {

using namespace std::chrono_literals;

class RotationFaults : public DevicesBehindFaults {
  protected:
    std::string rotate(const std::string& current) {
        return rotate_recovery_key(first, account.server, current);
    }

    bool completes_rotation(const std::function<bool()>& done) {
        return e2e::completes_rotation(first, second, done);
    }
};

TEST_F(RotationFaults, ARotationWhoseSnapshotPushMeetsAFaultCompletesAfterIt) {
    auto key = account.devices.recovery_key;
    const auto cases = push_faults();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto& [name, fault, times] = cases[n];
        const auto contact = "Rotated " + last_name(n);
        for (auto* shell : {&first, &second}) {
            shell->script_http(faulty_snapshot_push(fault, times));
        }
        key = rotate(key);
        send_each(first, send::add_contact("Rotated", last_name(n)));
        expect_working(first, name);
        ASSERT_TRUE(completes_rotation([&] { return holds_contact(second, contact); })) << name;
        EXPECT_EQ(failed_screen(second.view()), nullptr) << name;
        EXPECT_TRUE(holds_contact(first, contact)) << name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
    }
}

// The rotation's snapshot push is never answered: each contact added meanwhile through the
// integration service is answered at once, and once the server answers late the rotation
// completes with every contact on both devices, under the new ring.
TEST_F(RotationFaults, EachAddIsAnsweredAtOnceWhileItsSnapshotPushHangs) {
    first.script_http(faulty_snapshot_push(Fault{}, 1));
    rotate(account.devices.recovery_key);
    for (int turn = 0; turn < 50 && first.unanswered().empty(); ++turn) {
        first.advance(100ms);
    }
    ASSERT_FALSE(first.unanswered().empty()) << "the snapshot push never went out";

    for (std::uint64_t n = 1; n <= 3; ++n) {
        first.send(add_burst_contact(n));
        std::optional<IntegrationAnswer> answer;
        first.run_until(
            [&](const view::ViewModel& view) {
                answer = answered(view, burst_request_id(n));
                return answer.has_value();
            },
            2s);
        ASSERT_TRUE(answer.has_value()) << "add " << n << " was not answered while it hangs";
        EXPECT_TRUE(orvella::holds_alternative<IntegrationAnswer::Contact>(answer->value)) << n;
    }
    ASSERT_FALSE(first.unanswered().empty()) << "the snapshot push no longer hangs";

    first.serve_hung();
    ASSERT_TRUE(recovers(first, second, [&] {
        second.advance(5s);
        return rotation_completed(first.view()) && holds_contact(second, "Burst 3") &&
               shows_synced(first) && shows_synced(second);
    }));
    for (const auto* name : {"Burst 1", "Burst 2", "Burst 3"}) {
        EXPECT_TRUE(holds_contact(second, name)) << name;
    }
    EXPECT_EQ(stored_workspace(second), stored_workspace(first));
    EXPECT_EQ(failed_screen(first.view()), nullptr);
}

// The rotation re-keys the picture both devices keep: its upload under the new ring meets the
// fault on whichever device re-keys it, and both keep the picture under the new ring (its
// download is the asset faults' case).
TEST_F(RotationFaults, ARotationWhoseRekeyedPictureMeetsAFaultCompletesAfterIt) {
    first.send(send::user_avatar(picture, "png"));
    ASSERT_TRUE(run_both_until(second, first, [&](const view::ViewModel&) {
        return holds_accepted_picture(first, 2) && holds_accepted_picture(second, 2);
    }));
    auto key = account.devices.recovery_key;
    const auto cases = upload_faults();
    for (std::size_t n = 0; n < cases.size(); ++n) {
        const auto& [name, fault, times] = cases[n];
        const auto ring = static_cast<std::uint32_t>(3 + n);
        for (auto* shell : {&first, &second}) {
            shell->script_http(faulty("PUT", "/v2/workspace/assets/", fault, times));
        }
        key = rotate(key);
        expect_working(first, name);
        ASSERT_TRUE(completes_rotation([&] {
            return holds_accepted_picture(first, ring) && holds_accepted_picture(second, ring);
        })) << name;
        EXPECT_EQ(failed_screen(second.view()), nullptr) << name;
        const auto avatar = stored_workspace(first).user_avatar;
        ASSERT_TRUE(avatar.has_value()) << name;
        for (auto* shell : {&first, &second}) {
            EXPECT_EQ(shell->disk.at(stored_scope(*shell)
                                         .workspace_directory()
                                         .asset_content(api::ring::RingGeneration(ring),
                                                        avatar->document_asset_id,
                                                        avatar->content_extension)
                                         .path()
                                         .value),
                      picture)
                << name;
        }
    }
}

// The disks of both devices refuse to store the picture re-keyed to the new ring, full or
// read-only: both stay open and try again on the storage retry timer, and once the disks take
// writes the rotation completes with the picture on both under the new ring, with no restart.
TEST_F(RotationFaults, ARotationWhoseRekeyedPictureTheDiskRefusesCompletesOnceItTakesWrites) {
    first.send(send::user_avatar(picture, "png"));
    ASSERT_TRUE(run_both_until(second, first, [&](const view::ViewModel&) {
        return holds_accepted_picture(first, 2) && holds_accepted_picture(second, 2);
    }));
    auto key = account.devices.recovery_key;
    for (std::size_t n = 0; n < full_and_read_only().size(); ++n) {
        const auto disk = full_and_read_only()[n];
        const auto ring = static_cast<std::uint32_t>(3 + n);
        const auto assets = "/v" + std::to_string(ring) + "/assets/";
        const auto refused = [&assets](const std::string& path) {
            return path.find(assets) != std::string::npos;
        };
        const auto writes = refuse_writes(first, disk, refused);
        refuse_writes(second, disk, refused, writes);
        key = rotate(key);
        ASSERT_TRUE(comes_to_refuse(first, second, writes))
            << disk.name << ": the re-keyed picture was never stored";
        for (int round = 0; round < 3; ++round) {
            first.advance(5s);
            second.advance(5s);
            expect_working(first, disk.name);
            expect_working(second, disk.name);
        }

        *writes.refusing = false;
        ASSERT_TRUE(completes_rotation([&] {
            return holds_accepted_picture(first, ring) && holds_accepted_picture(second, ring);
        })) << disk.name;
        EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << disk.name;
    }
}

// The disks of both devices refuse the re-key's snapshot writes, full or read-only: its journal
// before the push, or the accepted record once the server holds the snapshot, on whichever
// device re-keys. Both stay open, say so, keep a contact added meanwhile and try again on the
// storage retry timer; once the disks take writes the rotation completes, and the other device
// reads the re-keyed workspace with the contact, with no restart.
TEST_F(RotationFaults, ARotationWhoseSnapshotTheDiskRefusesCompletesOnceItTakesWrites) {
    const std::pair<const char*, const char*> refused_files[] = {
        {"its journal", "/rekey.toml"},
        {"its accepted record", "/accepted.workspace"},
    };
    auto key = account.devices.recovery_key;
    std::size_t n = 0;
    for (const auto& [file_name, file] : refused_files) {
        for (const auto& disk : full_and_read_only()) {
            const auto name = disk.name + ", " + file_name;
            const auto contact = "Refused " + last_name(n);
            const auto refused = [file = std::string(file)](const std::string& path) {
                return path.ends_with(file);
            };
            const auto writes = refuse_writes(first, disk, refused);
            refuse_writes(second, disk, refused, writes);
            key = rotate(key);
            ASSERT_TRUE(comes_to_refuse(first, second, writes))
                << name << ": the snapshot was never stored";
            send_each(first, send::add_contact("Refused", last_name(n++)));
            const auto refusals = *writes.count;
            for (int round = 0; round < 3; ++round) {
                first.advance(5s);
                second.advance(5s);
                expect_working(first, name);
                expect_working(second, name);
                EXPECT_EQ(sync_status(first), disk.status) << name;
            }
            EXPECT_GT(*writes.count, refusals) << name << ": not tried again";

            *writes.refusing = false;
            ASSERT_TRUE(completes_rotation([&] { return holds_contact(second, contact); })) << name;
            EXPECT_EQ(failed_screen(second.view()), nullptr) << name;
            EXPECT_EQ(stored_workspace(second), stored_workspace(first)) << name;
        }
    }
}

}  // namespace
}  // namespace orvella::e2e
