# cmake -DINPUT=file.res -DOUTPUT=file.cpp -P EmbedResourceFile.cmake: writes a
# source that defines support::kProductResourceFile with the file's bytes.
file(READ ${INPUT} hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
# Twelve bytes a line.
string(REPEAT "0x..," 12 line)
string(REGEX REPLACE "(${line})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.new
    "// Generated from ${INPUT} by EmbedResourceFile.cmake.\n"
    "#include <cstddef>\n#include <cstdint>\n\n"
    "namespace support {\n"
    "extern const std::uint8_t kProductResourceFile[];\n"
    "extern const std::size_t kProductResourceFileSize;\n"
    "const std::uint8_t kProductResourceFile[] = {\n    ${bytes}\n};\n"
    "const std::size_t kProductResourceFileSize = ${size};\n"
    "}  // namespace support\n")
file(RENAME ${OUTPUT}.new ${OUTPUT})
