# cmake -DDIR=dir -P Checksums.cmake: writes DIR/SHA256SUMS with a line
# "<sha256>  <name>" (as sha256sum writes it) for each release file in DIR.
foreach(name StaFwUpd.exe StaFwRpt.exe README.txt LICENSE.txt CHANGELOG.txt)
    file(SHA256 ${DIR}/${name} sum)
    string(APPEND lines "${sum}  ${name}\n")
endforeach()
file(WRITE ${DIR}/SHA256SUMS "${lines}")
