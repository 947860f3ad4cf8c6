/*
 * Checks the text of the endpoint paths and how a path is joined to a base URL. The table rows
 * become separate test cases through the parameterised fixture, so one wrong path does not hide
 * the others. Paths are printed without a leading slash, because to_url puts in the slash between
 * base and path.
 */
#include "app/core/effects/http/endpoint.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvella::effects::http::endpoint {
namespace {

struct Path {
    Endpoint endpoint;
    std::string path;
};

class Paths : public ::testing::TestWithParam<Path> {};

TEST_P(Paths, PrintAsTabulated) {
    EXPECT_EQ(to_string(GetParam().endpoint), GetParam().path);
}

using W = WorkspaceEndpoint;
// Written in capitals on purpose: the last row expects lower case, so printing must normalise the
// identifier. It is dereferenced while statics are initialised, before any test runs, so the text
// has to parse.
const auto asset =
    *api::id::WorkspaceAssetPublicId::from_str("67E55044-10B1-426F-9247-BB680E5FE0C8");

// In the query rows an absent cursor leaves afterCursor out, while Cursor(0) prints
// "&afterCursor=0". Zero is a real position and must not be treated as missing.
INSTANTIATE_TEST_SUITE_P(
    Table, Paths,
    ::testing::Values(
        Path{{Endpoint::Health{}}, "healthz"}, Path{{ClientEndpoint::Client}, "v2/client"},
        Path{{ClientEndpoint::Session}, "v2/client/session"},
        Path{{ClientEndpoint::Events}, "v2/client/events"},
        Path{{ClientEndpoint::Admit}, "v2/client/admit"},
        Path{{ClientEndpoint::Revoke}, "v2/client/revoke"},
        Path{{AuthEndpoint::RequestVerification}, "v2/auth/request-verification"},
        Path{{AuthEndpoint::Verify}, "v2/auth/verify"},
        Path{{AuthEndpoint::Register}, "v2/auth/register"},
        Path{{AuthEndpoint::RotateRequestVerification}, "v2/auth/rotate/request-verification"},
        Path{{AuthEndpoint::RotateVerifyEmail}, "v2/auth/rotate/verify-email"},
        Path{{AuthEndpoint::Rotate}, "v2/auth/rotate"},
        Path{{AuthEndpoint::RecoverRequestVerification}, "v2/auth/recover/request-verification"},
        Path{{AuthEndpoint::RecoverVerifyEmail}, "v2/auth/recover/verify-email"},
        Path{{AuthEndpoint::RecoverVerify}, "v2/auth/recover/verify"},
        Path{{AccountEndpoint::Account}, "v2/account"},
        Path{{AccountEndpoint::DeleteRequestVerification},
             "v2/account/delete/request-verification"},
        Path{{AccountEndpoint::DeleteVerify}, "v2/account/delete/verify"},
        Path{{W{W::Workspace{}}}, "v2/workspace"},
        Path{{W{W::Versions{}}}, "v2/workspace/versions"},
        Path{{W{W::VersionsAfter{api::ring::RingGeneration(3), std::nullopt}}},
             "v2/workspace/versions?ringGeneration=3"},
        Path{{W{W::VersionsAfter{api::ring::RingGeneration(3),
                                 api::workspace::versions::Cursor(0)}}},
             "v2/workspace/versions?ringGeneration=3&afterCursor=0"},
        Path{{W{W::Asset{asset}}}, "v2/workspace/assets/67e55044-10b1-426f-9247-bb680e5fe0c8"}));

TEST(Endpoint, JoinsTheBaseUrlWithOneSlash) {
    // These bases are initialised directly instead of through from_text, so they are written
    // without a trailing slash.
    EXPECT_EQ(to_url({ClientEndpoint::Client}, {"https://api.example.com"}),
              "https://api.example.com/v2/client");
    // A path that is already part of the base is kept in front of the endpoint's own.
    EXPECT_EQ(to_url({ClientEndpoint::Client}, {"http://127.0.0.1:3000/prefix"}),
              "http://127.0.0.1:3000/prefix/v2/client");
}

}  // namespace
}  // namespace orvella::effects::http::endpoint
