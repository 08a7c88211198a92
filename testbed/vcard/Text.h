/* A line of text built into a fixed buffer, without a C library. Output
   that does not fit is dropped; the text stays zero-terminated. */
#ifndef VCARD_TEXT_H
#define VCARD_TEXT_H

#include <stddef.h>
#include <stdint.h>

typedef struct Text {
    char* data;
    size_t capacity;
    size_t length;
} Text;

void TextInit(Text* text, char* buffer, size_t capacity);
void TextAppend(Text* text, const char* s);
void TextAppendDecimal(Text* text, uint32_t value);
void TextAppendHex32(Text* text, uint32_t value);

#endif
