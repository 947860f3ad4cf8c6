#include "app/capabilities/desktop/OrvellaCapabilitiesKit/secret/secret_service_store.hpp"

// libsecret's headers use GLib's style; keep its warnings out of ours.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wconversion"
#include <libsecret/secret.h>
#pragma GCC diagnostic pop

#include <string>
#include <utility>

namespace orvella::capabilities::secret {
namespace {

const SecretSchema* schema() {
    // Items are matched by their attributes alone, whatever schema name another tool wrote.
    static const SecretSchema value = {
        "app.orvella.Orvella.Secret",
        SECRET_SCHEMA_DONT_MATCH_NAME,
        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return &value;
}

GHashTable* item_attributes(const std::string& service, const std::string& account) {
    return secret_attributes_build(schema(), "service", service.c_str(), "account", account.c_str(),
                                   nullptr);
}

// Whether the call failed on what libsecret keeps of an earlier service: after the daemon
// restarts, the cached proxy's session no longer exists and every call through it fails with
// the service's NoSession error. libsecret maps the service's other errors to its own domain and
// strips the remote name from the message, so an unmapped D-Bus error is that one.
bool stale_service(const GError* error) {
    if (error == nullptr) {
        return false;
    }
    gchar* name = g_dbus_error_get_remote_error(error);
    const bool no_session = g_strcmp0(name, "org.freedesktop.Secret.Error.NoSession") == 0;
    g_free(name);
    return no_session || g_error_matches(error, G_IO_ERROR, G_IO_ERROR_DBUS_ERROR) ||
           (error->domain == G_DBUS_ERROR &&
            (error->code == G_DBUS_ERROR_SERVICE_UNKNOWN ||
             error->code == G_DBUS_ERROR_NAME_HAS_NO_OWNER ||
             error->code == G_DBUS_ERROR_NO_REPLY || error->code == G_DBUS_ERROR_DISCONNECTED ||
             error->code == G_DBUS_ERROR_UNKNOWN_OBJECT));
}

// Runs the call, and once more on a fresh service when it failed on a stale one, so that the
// first call after the keyring restarted opens a new session instead of failing for good.
template <class Call>
GError* with_fresh_service(Call call) {
    GError* error = nullptr;
    call(&error);
    if (stale_service(error)) {
        g_clear_error(&error);
        secret_service_disconnect();
        call(&error);
    }
    return error;
}

// libsecret answers a lookup with nothing, and no error, also when no Secret Service runs at all;
// the item is then out of reach, not missing, and the sign-in it holds must not be given up. The
// bus itself says whether the service has an owner: a cached proxy learns it only from signals no
// thread of ours dispatches.
bool service_running(GCancellable* cancellable) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, cancellable, nullptr);
    if (bus == nullptr) {
        return false;
    }
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", "org.freedesktop.secrets"), G_VARIANT_TYPE("(b)"),
        G_DBUS_CALL_FLAGS_NONE, -1, cancellable, nullptr);
    g_object_unref(bus);
    if (reply == nullptr) {
        return false;
    }
    gboolean owned = FALSE;
    g_variant_get(reply, "(b)", &owned);
    g_variant_unref(reply);
    return owned != FALSE;
}

// Whether the keyring holds an item for the account that the lookup could not open, as a locked
// keyring's (one the daemon started again without its password) is: held, not missing.
bool held_but_unread(const std::string& service, const std::string& account,
                     GCancellable* cancellable) {
    SecretService* secrets = secret_service_get_sync(SECRET_SERVICE_NONE, cancellable, nullptr);
    if (secrets == nullptr) {
        return false;
    }
    GHashTable* attributes = item_attributes(service, account);
    GList* items = secret_service_search_sync(secrets, schema(), attributes, SECRET_SEARCH_ALL,
                                              cancellable, nullptr);
    const bool held = items != nullptr;
    g_list_free_full(items, g_object_unref);
    g_hash_table_unref(attributes);
    g_object_unref(secrets);
    return held;
}

// libsecret ends a cancelled prompt without completing the call that raised it (it returns the
// call's task with no error, which GLib refuses), so a blocking call would wait on it for good and
// hold the keyring's thread: a person dismissing nothing while the limit passes would leave every
// later request queued behind it. Each call instead runs on a context of its own until it
// completes or its cancellable fires; a call given up is left on a context nobody runs again, so
// its answer, if one ever comes, reaches nothing.
struct Completion {
    GAsyncResult* result = nullptr;
};

void complete(GObject*, GAsyncResult* result, gpointer data) {
    static_cast<Completion*>(data)->result = G_ASYNC_RESULT(g_object_ref(result));
}

gboolean wake(GCancellable*, gpointer) {
    return G_SOURCE_REMOVE;
}

// Starts the call with `start(completion_callback, data)` and ends it with `finish(result, error)`.
template <class Start, class Finish>
void run_until_answered(GCancellable* cancellable, GError** error, Start start, Finish finish) {
    GMainContext* context = g_main_context_new();
    g_main_context_push_thread_default(context);
    GSource* cancelled = g_cancellable_source_new(cancellable);
    g_source_set_callback(cancelled, G_SOURCE_FUNC(wake), nullptr, nullptr);
    g_source_attach(cancelled, context);
    auto* completion = new Completion;
    start(&complete, completion);
    while (completion->result == nullptr && !g_cancellable_is_cancelled(cancellable)) {
        g_main_context_iteration(context, TRUE);
    }
    g_source_destroy(cancelled);
    g_source_unref(cancelled);
    g_main_context_pop_thread_default(context);
    if (completion->result != nullptr) {
        finish(completion->result, error);
        g_object_unref(completion->result);
        delete completion;
    } else {
        // The call may still hold the completion and the context; neither is run again.
        g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_CANCELLED, "the call was given up");
    }
    g_main_context_unref(context);
}

SecretStoreError take_error(GError* error) {
    SecretStoreError out{
        std::string("Secret Service error: ") +
        (error != nullptr && error->message != nullptr ? error->message : "unknown")};
    g_clear_error(&error);
    return out;
}

}  // namespace

std::string secret_item_label(std::string_view account) {
    const auto environment = account.substr(0, account.find('.'));
    std::string kind = "secret";
    if (account.ends_with(".clientToken")) {
        kind = "sign-in token";
    } else if (account.ends_with(".clientAccessState")) {
        kind = "device access state";
    } else if (account.ends_with(".encryptionPassphrase")) {
        kind = "encryption passphrase";
    }
    // The production items carry no environment; others say which one they belong to.
    return environment == "production" || environment == account
               ? "Orvella " + kind
               : "Orvella " + kind + " (" + std::string(environment) + ")";
}

// Makes the cancellable of one call current for its duration.
class SecretServiceStore::Call {
  public:
    explicit Call(SecretServiceStore& store) : store_(store), cancellable_(g_cancellable_new()) {
        const std::lock_guard lock(store_.mutex_);
        store_.current_ = cancellable_;
    }
    ~Call() {
        {
            const std::lock_guard lock(store_.mutex_);
            store_.current_ = nullptr;
        }
        g_object_unref(cancellable_);
    }
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    GCancellable* get() const { return cancellable_; }

  private:
    SecretServiceStore& store_;
    GCancellable* cancellable_;
};

SecretServiceStore::SecretServiceStore(std::string service) : service_(std::move(service)) {}

void SecretServiceStore::cancel() {
    const std::lock_guard lock(mutex_);
    if (current_ != nullptr) {
        g_cancellable_cancel(static_cast<GCancellable*>(current_));
    }
}

Result<std::optional<std::string>, SecretStoreError> SecretServiceStore::fetch(
    const std::string& account) {
    const Call call(*this);
    SecretValue* value = nullptr;
    GHashTable* attributes = item_attributes(service_, account);
    GError* error = with_fresh_service([&](GError** failure) {
        run_until_answered(
            call.get(), failure,
            [&](GAsyncReadyCallback done, gpointer data) {
                secret_password_lookupv(schema(), attributes, call.get(), done, data);
            },
            [&](GAsyncResult* result, GError** ended) {
                value = secret_password_lookup_binary_finish(result, ended);
            });
    });
    g_hash_table_unref(attributes);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    if (value == nullptr) {
        if (!service_running(call.get())) {
            // The next call opens a new session with the service that starts then.
            secret_service_disconnect();
            return Unexpected{
                SecretStoreError{"Secret Service error: no Secret Service is running"}};
        }
        if (held_but_unread(service_, account, call.get())) {
            return Unexpected{SecretStoreError{"Secret Service error: the keyring is locked"}};
        }
        return std::optional<std::string>();
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    std::string text(bytes, length);
    secret_value_unref(value);
    if (!g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        return Unexpected{SecretStoreError{"Failed to decode secret as UTF-8"}};
    }
    return std::optional<std::string>(std::move(text));
}

Result<void, SecretStoreError> SecretServiceStore::store(const std::string& account,
                                                         const std::string& value) {
    if (!g_utf8_validate(value.data(), static_cast<gssize>(value.size()), nullptr)) {
        return Unexpected{SecretStoreError{"Failed to encode secret as UTF-8"}};
    }
    const std::string label = secret_item_label(account);
    const Call call(*this);
    GHashTable* attributes = item_attributes(service_, account);
    GError* error = with_fresh_service([&](GError** failure) {
        run_until_answered(
            call.get(), failure,
            [&](GAsyncReadyCallback done, gpointer data) {
                secret_password_storev(schema(), attributes, SECRET_COLLECTION_DEFAULT,
                                       label.c_str(), value.c_str(), call.get(), done, data);
            },
            [](GAsyncResult* result, GError** ended) {
                secret_password_store_finish(result, ended);
            });
    });
    g_hash_table_unref(attributes);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    return {};
}

Result<void, SecretStoreError> SecretServiceStore::remove(const std::string& account) {
    const Call call(*this);
    GHashTable* attributes = item_attributes(service_, account);
    GError* error = with_fresh_service([&](GError** failure) {
        run_until_answered(
            call.get(), failure,
            [&](GAsyncReadyCallback done, gpointer data) {
                secret_password_clearv(schema(), attributes, call.get(), done, data);
            },
            [](GAsyncResult* result, GError** ended) {
                secret_password_clear_finish(result, ended);
            });
    });
    g_hash_table_unref(attributes);
    if (error != nullptr) {
        return Unexpected{take_error(error)};
    }
    return {};
}

}  // namespace orvella::capabilities::secret
