#include "engine/platform/web/WebTextEntry.h"

#include <emscripten.h>

#include <string>

namespace engine {

namespace {

EM_JS(int, PdEntryPresent, (), {
    var hooks = window.pixelDetective;
    return hooks && hooks.textEntry && typeof hooks.textEntry.show === "function" ? 1 : 0;
});

// One request, built on the page's side for the call that follows. Kinds and autofill hints by
// their order in TextEntryRequest; the rectangle in drawing pixels, y up.
EM_JS(void, PdEntryRequest, (int kind, int autofill, const char* text, int limit, float x, float y, float width,
                             float height, float fontPixels), {
    Module.pdEntryRequest = {
        kind: ["text", "password", "digits"][kind] || "text",
        autofill: ["off", "username", "current-password"][autofill] || "off",
        text: UTF8ToString(text),
        limit: limit,
        rect: {x: x, y: y, width: width, height: height},
        fontPixels: fontPixels,
    };
});

// show for a new field, update for the same one changed.
EM_JS(void, PdEntryShow, (int fresh), {
    var entry = window.pixelDetective.textEntry;
    if (fresh) entry.show(Module.pdEntryRequest);
    else entry.update(Module.pdEntryRequest);
    Module.pdEntryRequest = null;
});

EM_JS(void, PdEntryHide, (), { window.pixelDetective.textEntry.hide(); });

// The page's edit since the last look: the end's code (TextEntryEdit::End's order), plus 8 when
// the text changed; the text waits in Module.pdEntryText for the copy.
EM_JS(int, PdEntryTake, (), {
    var edit = window.pixelDetective.textEntry.take();
    var ends = ["", "return", "escape", "tab", "backtab", "left"];
    var code = Math.max(0, ends.indexOf(edit.end || ""));
    if (typeof edit.text === "string") {
        Module.pdEntryText = edit.text;
        code += 8;
    }
    return code;
});

EM_JS(int, PdEntryTextLength, (), { return lengthBytesUTF8(Module.pdEntryText || ""); });

// Copies the waiting text and forgets it: a typed password stays nowhere on the page's side.
EM_JS(void, PdEntryTextCopy, (char* out, int size), {
    stringToUTF8(Module.pdEntryText || "", out, size);
    Module.pdEntryText = "";
});

// offer: the fields a tap would reach, gathered one by one.
EM_JS(void, PdEntryOfferBegin, (), { Module.pdEntryOffer = []; });

EM_JS(void, PdEntryOfferAdd, (), { Module.pdEntryOffer.push(Module.pdEntryRequest); });

EM_JS(void, PdEntryOfferEnd, (), {
    var entry = window.pixelDetective.textEntry;
    if (typeof entry.offer === "function") entry.offer(Module.pdEntryOffer);
    Module.pdEntryOffer = [];
});

void Describe(const TextEntryRequest& request) {
    const Rect& r = request.screenRect;
    PdEntryRequest(static_cast<int>(request.kind), static_cast<int>(request.autofill), request.text.c_str(),
                   request.characterLimit, r.x, r.y, r.width, r.height, request.fontPixels);
}

void Send(bool fresh, const TextEntryRequest& request) {
    Describe(request);
    PdEntryShow(fresh ? 1 : 0);
}

}  // namespace

bool WebTextEntry::IsPresent() const { return PdEntryPresent() != 0; }

void WebTextEntry::Show(const TextEntryRequest& request) {
    if (IsPresent()) Send(true, request);
}

void WebTextEntry::Update(const TextEntryRequest& request) {
    if (IsPresent()) Send(false, request);
}

void WebTextEntry::Hide() {
    if (IsPresent()) PdEntryHide();
}

TextEntryEdit WebTextEntry::TakeEdit() {
    TextEntryEdit edit;
    if (!IsPresent()) return edit;
    const int code = PdEntryTake();
    edit.end = static_cast<TextEntryEdit::End>(code % 8);
    if (code >= 8) {
        const int length = PdEntryTextLength();
        std::string text(static_cast<size_t>(length) + 1, '\0');
        PdEntryTextCopy(text.data(), length + 1);
        text.resize(static_cast<size_t>(length));
        edit.text = std::move(text);
    }
    return edit;
}

void WebTextEntry::Offer(const std::vector<TextEntryRequest>& fields) {
    if (!IsPresent()) return;
    PdEntryOfferBegin();
    for (const TextEntryRequest& field : fields) {
        Describe(field);
        PdEntryOfferAdd();
    }
    PdEntryOfferEnd();
}

}  // namespace engine
