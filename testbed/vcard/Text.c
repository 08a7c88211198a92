#include "Text.h"

static void AppendChar(Text* text, char c) {
    if (text->length + 1 < text->capacity) {
        text->data[text->length++] = c;
        text->data[text->length] = '\0';
    }
}

void TextInit(Text* text, char* buffer, size_t capacity) {
    text->data = buffer;
    text->capacity = capacity;
    text->length = 0;
    if (capacity > 0) {
        buffer[0] = '\0';
    }
}

void TextAppend(Text* text, const char* s) {
    for (; *s != '\0'; ++s) {
        AppendChar(text, *s);
    }
}

void TextAppendDecimal(Text* text, uint32_t value) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (n > 0) {
        AppendChar(text, digits[--n]);
    }
}

void TextAppendHex32(Text* text, uint32_t value) {
    TextAppend(text, "0x");
    for (int shift = 28; shift >= 0; shift -= 4) {
        AppendChar(text, "0123456789abcdef"[(value >> shift) & 0xF]);
    }
}
