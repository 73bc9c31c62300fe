// Sanitizer runs of every test program: leaks inside system libraries must not count against us.

// GLib is built without frame pointers; the slow unwinder gives whole stacks, so the
// suppression below can match by function name.
extern "C" const char* __asan_default_options() {
    return "fast_unwind_on_malloc=0";
}

// GLib keeps a few bytes of every D-Bus proxy that libsecret makes for a found item.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:secret_item_new_for_dbus_path\n";
}
