// The source the shared test precompiled header is built with; it has nothing of its own.
