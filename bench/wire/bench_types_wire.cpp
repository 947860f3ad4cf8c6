/*
 * Defines the wire codecs that the bench header only declares.
 */
#include "bench/wire/bench_types.hpp"
#include "lib/wire/codec.hpp"

ORVELLA_WIRE_DEFINE(orvella::wire::bench::Entries);
ORVELLA_WIRE_DEFINE(orvella::wire::bench::Attachment);
