// Our files against the age command-line tool, in both directions.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "app/core/encryption/identity.hpp"
#include "app/core/encryption/recipient.hpp"
#include "app/core/encryption/recovery_key.hpp"
#include "app/core/encryption/testing/age_tool.hpp"
#include "tests/support/temporary_folder.hpp"

namespace orvella::encryption::interop {
namespace {

using encrypted_payload::EncryptedPayload;
using passphrase::Identity;
using passphrase::Passphrase;
using recipient::Recipients;

const std::string age = "/usr/bin/age";
const std::string age_keygen = "/usr/bin/age-keygen";
// Sizes around the 65536-byte chunk of the age payload: nothing, one byte, one under a chunk,
// exactly one, one over, exactly two, and 16 chunks plus 13 bytes. Empty input and an exactly full
// last chunk are the places where two implementations could disagree about which chunk is final.
const std::vector<std::size_t> sizes = {0, 1, 65535, 65536, 65537, 131072, 1048589};

// The pattern starts at size modulo 256 and wraps after 255, so 65536 bytes start at 0 and 65537
// at 1. Files of neighbouring sizes therefore differ from their first byte on.
std::vector<std::uint8_t> plaintext_of(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), static_cast<std::uint8_t>(size));
    return bytes;
}

// Drops line ends only, not spaces. The tool ends its output with a line feed, which
// Recipient::parse refuses.
std::string trimmed(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
        text.pop_back();
    }
    return text;
}

// age-keygen writes comment lines above the key; searching for the prefix skips them. The line
// feed is left out, and if there is none the rest of the text is taken. Without a key in the file,
// substr throws std::out_of_range.
std::string secret_key_line(const std::filesystem::path& key_file) {
    const auto bytes = read_file(key_file);
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t start = text.find("AGE-SECRET-KEY-1");
    return text.substr(start, text.find('\n', start) - start);
}

class AgeTool : public ::testing::Test {
  protected:
    // A skip in SetUp keeps the test body from running, so a machine without the tool reports
    // skipped tests and not failures.
    void SetUp() override {
        if (!age_tool_available()) {
            GTEST_SKIP() << "the age tool is not installed (/usr/bin/age, /usr/bin/age-keygen); "
                            "install the Debian package age to run the interoperability tests";
        }
    }

    // Writes an identity file the tool reads with -i.
    std::string identity_file(const Identity& identity, const std::string& name) {
        const auto path = folder_.file(name);
        write_file(path, identity.expose_secret() + "\n");
        return path.string();
    }

    // Made anew with the fixture for each test, which lets tests reuse names such as
    // generated.key.
    orvella::testing::support::TemporaryFolder folder_{"orvella-age"};
};

TEST_F(AgeTool, OpensOurFilesToOneAndTwoRecipients) {
    const std::vector<Identity> identities = {Identity::generate(), Identity::generate()};
    const std::vector<std::string> key_files = {identity_file(identities[0], "first.key"),
                                                identity_file(identities[1], "second.key")};
    // With one recipient only the first key is tried; with two, both keys have to open the same
    // file. That makes three decryptions by the tool for each size.
    for (const std::size_t recipient_count : {1UL, 2UL}) {
        std::vector<recipient::Recipient> recipients;
        for (std::size_t i = 0; i < recipient_count; ++i) {
            recipients.push_back(identities[i].to_recipient());
        }
        for (const std::size_t size : sizes) {
            const auto plaintext = plaintext_of(size);
            const auto payload = Recipients(recipients).encrypt(plaintext);
            ASSERT_TRUE(payload);
            write_file(folder_.file("ours.age"), payload->bytes());
            for (std::size_t i = 0; i < recipient_count; ++i) {
                // The tool creates its output file only once it has something to write.
                std::filesystem::remove(folder_.file("out"));
                const auto run =
                    run_tool({age, "-d", "-i", key_files[i], "-o", folder_.file("out").string(),
                              folder_.file("ours.age").string()});
                ASSERT_EQ(run.exit_code, 0) << size << " bytes: " << run.output;
                // The old output was removed before the run, so a match can't come from an earlier
                // pass.
                EXPECT_EQ(read_file(folder_.file("out")), plaintext)
                    << size << " bytes, identity " << i;
            }
        }
    }
}

TEST_F(AgeTool, ItsFilesOpenWithOurIdentities) {
    const Identity first = Identity::generate();
    const recovery_key::RecoveryKey second = recovery_key::RecoveryKey::generate();
    for (const std::size_t size : sizes) {
        const auto plaintext = plaintext_of(size);
        write_file(folder_.file("in"), plaintext);
        // Two -r options make one file for both keys. Our identity and our recovery key each have
        // to find their own stanza among the two.
        const auto run = run_tool(
            {age, "-r", first.to_recipient().to_string(), "-r", second.to_recipient().to_string(),
             "-o", folder_.file("theirs.age").string(), folder_.file("in").string()});
        ASSERT_EQ(run.exit_code, 0) << run.output;
        const auto payload = EncryptedPayload::from_bytes(read_file(folder_.file("theirs.age")));
        ASSERT_TRUE(payload) << payload.error().to_string();
        EXPECT_EQ(first.decrypt(*payload).value(), plaintext) << size;
        EXPECT_EQ(second.decrypt(*payload).value(), plaintext) << size;
    }
}

TEST_F(AgeTool, KeyTextsNameTheSameRecipients) {
    const auto key_file = folder_.file("generated.key");
    ASSERT_EQ(run_tool({age_keygen, "-o", key_file.string()}).exit_code, 0);
    const auto their_recipient = run_tool({age_keygen, "-y", key_file.string()});
    ASSERT_EQ(their_recipient.exit_code, 0);
    // Our parser reads the tool's key, then the recipients both sides derive from it are compared
    // as text. Equal texts mean that the key, the public key and its encoding all agree.
    const auto read =
        recovery_key::RecoveryKeyPayload(secret_key_line(key_file)).into_recovery_key();
    ASSERT_TRUE(read) << read.error().to_string();
    EXPECT_EQ(read->to_recipient().to_string(), trimmed(their_recipient.output));
    EXPECT_TRUE(recipient::Recipient::parse(trimmed(their_recipient.output)));

    const Identity ours = Identity::generate();
    // The same check the other way round: the tool reads our key text and has to arrive at our
    // recipient.
    const auto our_recipient = run_tool({age_keygen, "-y", identity_file(ours, "ours.key")});
    ASSERT_EQ(our_recipient.exit_code, 0) << our_recipient.output;
    EXPECT_EQ(trimmed(our_recipient.output), ours.to_recipient().to_string());
}

TEST_F(AgeTool, OpensOurProtectedIdentity) {
    const Identity identity = Identity::generate();
    const std::string passphrase = "interop passphrase one";
    // This fixture sets no cheap work factor, so the identity is protected at the default one, as
    // in real use. from_text gets a copy because the passphrase is needed again for the terminal.
    const auto protected_identity =
        identity.serialize(Passphrase::from_text(std::string(passphrase)));
    ASSERT_TRUE(protected_identity);
    write_file(folder_.file("identity.age"), protected_identity->bytes());
    // age asks for a passphrase on the terminal and has no option to pass one, so run_tool would
    // not do here.
    const auto run = run_tool_on_terminal({age, "-d", "-o", folder_.file("identity.txt").string(),
                                           folder_.file("identity.age").string()},
                                          passphrase);
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const auto opened = read_file(folder_.file("identity.txt"));
    // Compared without trimming: the protected text is the key alone, with no line feed after it.
    EXPECT_EQ(std::string(opened.begin(), opened.end()), identity.expose_secret());
}

TEST_F(AgeTool, ItsProtectedIdentityOpensWithOurs) {
    const auto key_file = folder_.file("generated.key");
    ASSERT_EQ(run_tool({age_keygen, "-o", key_file.string()}).exit_code, 0);
    // Only the key line goes in, since Identity::deserialize refuses comment lines. The line feed
    // may stay because white space around the key is dropped.
    write_file(folder_.file("key.txt"), secret_key_line(key_file) + "\n");
    const std::string passphrase = "interop passphrase two";
    const auto run = run_tool_on_terminal(
        {age, "-p", "-o", folder_.file("identity.age").string(), folder_.file("key.txt").string()},
        passphrase);
    ASSERT_EQ(run.exit_code, 0) << run.output;

    const auto payload = EncryptedPayload::from_bytes(read_file(folder_.file("identity.age")));
    ASSERT_TRUE(payload) << payload.error().to_string();
    // The tool chooses the work factor here, and it has to lie within the limit of 22 that
    // deserialize accepts.
    const auto opened =
        Identity::deserialize(*payload, Passphrase::from_text(std::string(passphrase)));
    ASSERT_TRUE(opened) << opened.error().to_string();
    EXPECT_EQ(opened->to_recipient().to_string(),
              trimmed(run_tool({age_keygen, "-y", key_file.string()}).output));
    // A wrong passphrase has to be told apart from a broken file for stanzas the tool wrote, too.
    EXPECT_EQ(Identity::validate_passphrase(*payload, Passphrase::from_text("other")),
              passphrase::PassphraseValidation::InvalidPassphrase);
}

TEST_F(AgeTool, AFlippedPayloadByteIsRefusedByBoth) {
    const Identity identity = Identity::generate();
    const std::string key_file = identity_file(identity, "identity.key");
    // 100000 bytes make two chunks of 65536 and 34464 bytes. With a 16-byte tag each they take
    // 65552 and 34480 bytes in the file.
    const auto plaintext = plaintext_of(100000);
    write_file(folder_.file("in"), plaintext);
    ASSERT_EQ(run_tool({age, "-r", identity.to_recipient().to_string(), "-o",
                        folder_.file("theirs.age").string(), folder_.file("in").string()})
                  .exit_code,
              0);
    const auto ours = Recipients({identity.to_recipient()}).encrypt(plaintext);
    ASSERT_TRUE(ours);

    // Each file is taken by value because the loop changes it in place.
    for (auto file : {read_file(folder_.file("theirs.age")), ours->bytes()}) {
        // Counting from the end keeps the place independent of the header's length. 70000 bytes
        // back lies before the 34480 bytes of the last chunk, so the flipped bit falls in the
        // first chunk, 30032 bytes in. The header stays intact, which is why our side reports
        // DecryptRead and not a header error.
        file[file.size() - 70000] ^= 0x20;
        write_file(folder_.file("flipped.age"), file);
        const auto run = run_tool({age, "-d", "-i", key_file, "-o", folder_.file("out").string(),
                                   folder_.file("flipped.age").string()});
        EXPECT_NE(run.exit_code, 0) << run.output;
        const auto decrypted = identity.decrypt(EncryptedPayload::from_bytes(file).value());
        ASSERT_FALSE(decrypted);
        EXPECT_TRUE(orvella::holds_alternative<Error::DecryptRead>(decrypted.error().value))
            << decrypted.error().debug_string();
    }
}

}  // namespace
}  // namespace orvella::encryption::interop
