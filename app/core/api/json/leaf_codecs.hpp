// JSON codecs of the API's leaf values that are templates: public identifiers (UUID text) and
// tokens (their whole text). Their members are defined and instantiated in json/leaf_codecs.cpp.
#pragma once

#include "app/core/api/id.hpp"
#include "app/core/api/json/codec.hpp"
#include "app/core/api/token.hpp"

template <class Kind>
struct orvella::api::json::Codec<orvella::api::id::PublicId<Kind>> {
    static orvella::api::id::PublicId<Kind> read(const ::nlohmann::json& value);
    static ::nlohmann::ordered_json write(const orvella::api::id::PublicId<Kind>& value);
};

template <class Kind>
struct orvella::api::json::Codec<orvella::api::token::Token<Kind>> {
    static orvella::api::token::Token<Kind> read(const ::nlohmann::json& value);
    static ::nlohmann::ordered_json write(const orvella::api::token::Token<Kind>& value);
};
