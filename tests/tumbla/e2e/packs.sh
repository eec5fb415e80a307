# Turns a text level pack (see ../fixtures/README.md) into a pack file.
# Usage: pack_from_text TEXT_FILE PACK_FILE
pack_from_text() {
    local src=$1 dst=$2 line n=0 i c v
    : >"$dst" || return 1
    while IFS= read -r line || [ -n "$line" ]; do
        [ -z "$line" ] && continue
        if [ $((n % 13)) -eq 0 ]; then
            printf "\\$(printf '%03o' "$line")" >>"$dst"
        else
            for ((i = 0; i < 10; i++)); do
                c=${line:i:1}
                case $c in
                    1 | 2 | 3 | 4) v=$c ;;
                    '#') v=5 ;;
                    *) v=0 ;;
                esac
                printf "\\$(printf '%03o' "$v")" >>"$dst"
            done
        fi
        n=$((n + 1))
    done <"$src"
    [ $((n % 13)) -eq 0 ]
}
