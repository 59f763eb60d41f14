# Makes TO a copy of the content folder FROM whose level 1 is the broken file BROKEN and whose
# level 2 leaves a single move.
file(REMOVE_RECURSE "${TO}")
file(COPY "${FROM}/" DESTINATION "${TO}")
file(COPY_FILE "${BROKEN}" "${TO}/level/1.txt")
file(READ "${FROM}/level/2.txt" level)
string(REGEX REPLACE "LIMIT ([0-9]+)/[0-9]+" "LIMIT \\1/1" level "${level}")
file(WRITE "${TO}/level/2.txt" "${level}")
