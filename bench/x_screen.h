#pragma once
// The X screen seen and touched from outside the program that draws on it:
// when it last changed (the X server's DAMAGE extension reports every area
// drawn on the root window and the windows on it), and pointer and key
// input as the devices give it (the XTEST extension), delivered by the X
// server like a person's. Spoken over the core connection (the few requests
// written out here), since only libxcb itself is at hand.

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <sys/uio.h>
#include <cstdlib>
#include <ctime>

class XScreen {
public:
    XScreen() {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) return;
        const xcb_query_extension_reply_t *damage = xcb_get_extension_data(m_c, &s_damage);
        if (!damage || !damage->present) return;
        m_event = damage->first_event; // DamageNotify is the extension's first event
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint32_t clientMajor, clientMinor;
        } version{0, 0, 0, 1, 1};
        const unsigned seq = send(&s_damage, &version, sizeof version, 0);
        if (void *reply = xcb_wait_for_reply(m_c, seq, nullptr)) std::free(reply);
        else return;
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint32_t damage, drawable;
            uint8_t level, pad[3];
        } create{0, 0, 0, xcb_generate_id(m_c), screen->root, 0 /* every rectangle */, {0, 0, 0}};
        send(&s_damage, &create, sizeof create, 1);
        m_root = screen->root;
        xcb_flush(m_c);
        m_ok = true;
        const xcb_query_extension_reply_t *test = xcb_get_extension_data(m_c, &s_test);
        m_input = test && test->present;
    }
    ~XScreen() {
        if (m_c) xcb_disconnect(m_c);
    }
    bool ok() const { return m_ok; }

    // Takes the changes reported meanwhile; the monotonic nanoseconds of the
    // last one, or 0 when none came.
    qint64 take() {
        qint64 last = 0;
        if (!m_ok) return 0;
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_c)) {
            if ((e->response_type & 0x7f) == m_event) last = now();
            std::free(e);
        }
        return last;
    }
    bool canTouch() const { return m_input; }
    // A click of the first button at a point of the screen: the pointer goes
    // there, is pressed and let go.
    void click(int x, int y) {
        fake(6 /* motion */, 0, x, y);
        fake(4 /* press */, 1, x, y);
        fake(5 /* release */, 1, x, y);
        xcb_flush(m_c);
    }
    // A key pressed and let go, by its keysym (Return 0xff0d, the digits 0x30 to 0x39).
    void key(uint32_t keysym) {
        const uint8_t code = keycode(keysym);
        fake(2 /* press */, code, 0, 0);
        fake(3 /* release */, code, 0, 0);
        xcb_flush(m_c);
    }
    static qint64 now() {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    }

private:
    unsigned send(xcb_extension_t *extension, void *request, size_t size, uint8_t opcode) {
        iovec parts[4];
        parts[2].iov_base = request;
        parts[2].iov_len = size;
        parts[3].iov_base = nullptr;
        parts[3].iov_len = -size & 3;
        const xcb_protocol_request_t info{2, extension, opcode, 0};
        return xcb_send_request(m_c, 0, parts + 2, &info);
    }
    void fake(uint8_t type, uint8_t detail, int x, int y) {
        struct {
            uint8_t major, minor;
            uint16_t length;
            uint8_t type, detail, pad0[2];
            uint32_t time, root;
            uint8_t pad1[8];
            int16_t x, y;
            uint8_t pad2[7], device;
        } input{0, 0, 0, type, detail, {0, 0}, 0, m_root, {}, int16_t(x), int16_t(y), {}, 0};
        static_assert(sizeof input == 36);
        send(&s_test, &input, sizeof input, 2 /* FakeInput */);
    }
    uint8_t keycode(uint32_t keysym) {
        const xcb_setup_t *setup = xcb_get_setup(m_c);
        const uint8_t first = setup->min_keycode, count = uint8_t(setup->max_keycode - setup->min_keycode + 1);
        xcb_get_keyboard_mapping_reply_t *map =
            xcb_get_keyboard_mapping_reply(m_c, xcb_get_keyboard_mapping(m_c, first, count), nullptr);
        if (!map) return 0;
        const xcb_keysym_t *syms = xcb_get_keyboard_mapping_keysyms(map);
        uint8_t code = 0;
        for (int i = 0; i < count * map->keysyms_per_keycode && !code; ++i)
            if (syms[i] == keysym) code = uint8_t(first + i / map->keysyms_per_keycode);
        std::free(map);
        return code;
    }

    static inline xcb_extension_t s_damage{"DAMAGE", 0};
    static inline xcb_extension_t s_test{"XTEST", 0};
    xcb_connection_t *m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_event = 0;
    bool m_ok = false;
    bool m_input = false;
};
