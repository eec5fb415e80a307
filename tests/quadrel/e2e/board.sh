# Quadrel's board as an end-to-end script reads it off the screen: the skin
# pictures as the game shows them, the colour of every cell, a rectangle of
# one colour on it, the cursor's cell, and walking the cursor with the keys.
# Source it after tests/e2e/lib.sh, with PROG (the program folder), SKIN (""
# for the default) and OX (where the logical screen sits on the display).

# A skin file as the game resolves it, doubled as the game shows it.
picture() {
    local file="$PROG/graphics/$1"
    [ -n "$SKIN" ] && [ -f "$PROG/skins/$SKIN/$1" ] && file="$PROG/skins/$SKIN/$1"
    e2e_doubled "$file"
}
shows() {  # shows SHOT PICTURE X Y POINTS...: the picture drawn at (X, Y) of Buffer
    local shot=$1 pic
    pic=$(picture "$2") || return 1
    local x=$3 y=$4
    shift 4
    e2e_matches_picture "$shot" "$pic" $((OX + x)) "$y" "$@"
}
# One of the intro's pictures (it moves on by the clock, 3.7 s each).
shows_intro() {
    local pics="" n
    for n in 1 2 3; do pics+="$(picture "intro$n.png") " || return 1; done
    e2e_matches_one_of "$1" "$pics" "$OX" 0 2,2 320,240 637,477
}
# On a slow machine the intro may be over before a look catches it.
shows_intro_or_title() {
    shows_intro "$1" 2>/dev/null || shows "$1" titlescreen.png 0 0 2,2 637,2 2,477 637,477 100,300
}

# The board as the screenshot shows it: one colour row (0-4) per cell, read
# at a point of each block that the cursor frame does not cover.
PROBE_X=14 PROBE_Y=34
read_board() {  # read_board SHOT -> fills BOARD[x + 10 * y]
    local shot=$1 sheet c x y got
    sheet=$(picture blocks.png) || return 1
    local rows=()
    for c in 0 1 2 3 4; do rows[c]=$(e2e_pixel "$sheet" $PROBE_X $((46 * c + PROBE_Y))); done
    # All probe pixels in one pass: "x y R G B" per cell, row by row.
    local probes
    probes=$(convert "$shot" -depth 8 txt:- 2>/dev/null | awk -v ox=$OX -v px=$PROBE_X -v py=$PROBE_Y '
        { split($1, p, "[,:]"); X = p[1] - ox - 10 - px; Y = p[2] - 10 - py
          if (X >= 0 && Y >= 0 && X % 46 == 0 && Y % 46 == 0 && X / 46 < 10 && Y / 46 < 10) {
              v = $2; gsub(/[()]/, "", v); split(v, c, ",")
              printf "%d %d %d %d %d\n", X / 46, Y / 46, c[1], c[2], c[3] } }')
    [ "$(echo "$probes" | wc -l)" = 100 ] || { e2e_log "read $(echo "$probes" | wc -l) cells"; return 1; }
    BOARD=()
    while read -r x y r g b; do
        BOARD[x + 10 * y]=-1
        for c in 0 1 2 3 4; do
            e2e_near "${rows[c]}" "$r $g $b" 20 && BOARD[x + 10 * y]=$c
        done
        if [ "${BOARD[x + 10 * y]}" = -1 ]; then
            e2e_log "cell $x,$y: $r $g $b is no block colour"
            return 1
        fi
    done <<<"$probes"
    return 0
}
find_rectangle() {  # sets RX1 RY1 RX2 RY2
    local x1 x2 y1 y2 c
    for x1 in $(seq 0 8); do for x2 in $(seq $((x1 + 1)) 9); do
        for y1 in $(seq 0 8); do for y2 in $(seq $((y1 + 1)) 9); do
            c=${BOARD[x1 + 10 * y1]}
            if [ "${BOARD[x2 + 10 * y1]}" = "$c" ] && [ "${BOARD[x1 + 10 * y2]}" = "$c" ] &&
                [ "${BOARD[x2 + 10 * y2]}" = "$c" ]; then
                RX1=$x1 RY1=$y1 RX2=$x2 RY2=$y2
                return 0
            fi
        done; done
    done; done
    return 1
}
CX=5 CY=5  # the cursor's cell, as the last look read it
# walk_to X Y: the arrow keys from the cursor's cell (CX, CY) to (X, Y),
# then a look that confirms the cursor there. On a slow machine a key can go
# astray (a press the game took for a held key repeats), so when a look
# within E2E_RETRY seconds (default 5) does not find the cursor there, the
# walk reads where it stands once it stands still and goes on from there,
# up to E2E_WAIT seconds in all. The last look stays in $shot.
walk_to() {
    local x=$1 y=$2 end=$((SECONDS + E2E_WAIT)) tries=0
    while :; do
        while [ "$CX" -lt "$x" ]; do e2e_key Right || return 1; CX=$((CX + 1)); done
        while [ "$CX" -gt "$x" ]; do e2e_key Left || return 1; CX=$((CX - 1)); done
        while [ "$CY" -lt "$y" ]; do e2e_key Down || return 1; CY=$((CY + 1)); done
        while [ "$CY" -gt "$y" ]; do e2e_key Up || return 1; CY=$((CY - 1)); done
        looks_for "${E2E_RETRY:-5}" cursor_at "$x" "$y" && return 0
        tries=$((tries + 1))
        [ "$SECONDS" -lt "$end" ] && still_cursor ||
            { e2e_log "the cursor is not at $x,$y after $tries tries"; return 1; }
        e2e_log "the cursor went astray to $CX,$CY on the way to $x,$y; walking on"
    done
}
cursor_at() {  # cursor_at SHOT X Y: the cursor shows on cell (X, Y) (CX, CY stay)
    local x=$CX y=$CY
    read_cursor "$1" "$3" 2>/dev/null && [ "$CX,$CY" = "$2,$3" ] && return 0
    CX=$x CY=$y
    return 1
}
still_cursor() {  # the cursor's cell in CX, CY from two looks in a row that agree
    local i was=""
    for i in $(seq 1 $((E2E_WAIT * 2))); do
        shot=$(e2e_shot look) || return 1
        if read_cursor "$shot" 2>/dev/null; then
            [ "$was" = "$CX,$CY" ] && return 0
            was="$CX,$CY"
        fi
        sleep 0.5
    done
    return 1
}
# looks_for SECS CHECK ARGS...: fresh screenshots until CHECK SHOT ARGS...
# holds, up to SECS seconds exactly (a short look of a retry; until_shot
# below is the generous one). The last one stays in $shot.
looks_for() {
    local end=$((SECONDS + $1)) check=$2
    shift 2
    while :; do
        shot=$(e2e_shot look) || return 1
        "$check" "$shot" "$@" 2>/dev/null && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.25
    done
}
# mark: Return on the cursor's cell, which $shot shows, confirmed by the
# block's marked animation. Not tried again: a second press on a marked
# block would drop the selection.
mark() {
    local base
    base=$(cell_changes "$shot" "$CX" "$CY") || return 1
    e2e_key Return || return 1
    until_shot 0 marked_cell "$CX" "$CY" "$base" ||
        { e2e_log "cell $CX,$CY does not show as marked"; return 1; }
}
marked_cell() {  # marked_cell SHOT X Y BASE: the cell differs from its still picture far more than BASE
    [ "$(cell_changes "$1" "$2" "$3")" -gt $(($4 + 500)) ]
}
# How many pixels of cell (X, Y) differ from the still picture of its colour
# (the transparent corners of the sheet always count: about 450 of 2116).
cell_changes() {  # cell_changes SHOT X Y
    local sheet c
    sheet=$(picture blocks.png) || return 1
    c=${BOARD[$2 + 10 * $3]}
    convert "$1" -crop "46x46+$((OX + 10 + 46 * $2))+$((10 + 46 * $3))" +repage "$E2E_WORK/cell.png" &&
        convert "$sheet" -crop "46x46+0+$((46 * c))" +repage "$E2E_WORK/still.png" &&
        compare -metric AE -fuzz 8% "$E2E_WORK/cell.png" "$E2E_WORK/still.png" null: 2>&1 | cut -d' ' -f1
}
# The cursor's cell on a screenshot: the one cell where the cursor
# picture's corner strokes show. Sets CX and CY; fails when no cell (or more
# than one) shows them. With ROW only that row of the board is looked at
# (a cursor that moves only sideways), which costs a tenth of the whole.
CURSOR_PROBES=""
read_cursor() {  # read_cursor SHOT [ROW]
    local shot=$1 pic p
    if [ -z "$CURSOR_PROBES" ]; then
        pic=$(picture cursor.png) || return 1
        # Points of the doubled 46x46 cursor on its corner strokes, with their colours.
        local points="6,0 0,6 38,0 44,6 0,38 6,44 38,44 44,38"
        for p in $points; do
            CURSOR_PROBES="$CURSOR_PROBES $p,$(e2e_pixel "$pic" "${p%,*}" "${p#*,}" | tr ' ' ',')"
        done
    fi
    local top=0 rows=460
    [ -n "${2:-}" ] && top=$((46 * $2)) rows=46
    local found
    found=$(convert "$shot" -crop "460x$rows+$((OX + 10))+$((10 + top))" +repage -depth 8 txt:- 2>/dev/null |
        awk -v probes="$CURSOR_PROBES" -v top="$top" '
        BEGIN { n = split(probes, P, " ")
                for (i = 1; i <= n; i++) { split(P[i], v, ","); PX[i] = v[1]; PY[i] = v[2]; PR[i] = v[3]; PG[i] = v[4]; PB[i] = v[5] } }
        NR > 1 { split($1, xy, "[,:]"); x = xy[1]; y = xy[2] + top
                 for (i = 1; i <= n; i++) if (x % 46 == PX[i] && y % 46 == PY[i]) {
                     c = $2; gsub(/[()]/, "", c); split(c, rgb, ",")
                     d = 0; for (k = 1; k <= 3; k++) { want = (k == 1 ? PR[i] : k == 2 ? PG[i] : PB[i]); e = rgb[k] - want; if (e < 0) e = -e; if (e > d) d = e }
                     cell = int(x / 46) "," int(y / 46)
                     if (d <= 16) hit[cell]++ } }
        END { for (c in hit) if (hit[c] == n) print c }')
    [ "$(echo "$found" | grep -c .)" = 1 ] || { e2e_log "cursor cells: $(echo $found)"; return 1; }
    CX=${found%,*}
    CY=${found#*,}
}

# The score on the panel: score_kept SHOT keeps its picture, score_changed
# SHOT tells whether it differs from the kept one.
score_kept() { convert "$1" -crop "140x40+$((OX + 494))+165" +repage "$E2E_WORK/score_before.png"; }
score_changed() {
    local changed
    changed=$(convert "$1" -crop "140x40+$((OX + 494))+165" +repage png:- |
        compare -metric AE -fuzz 8% - "$E2E_WORK/score_before.png" null: 2>&1 | cut -d' ' -f1)
    [ "$changed" -gt 50 ]
}
# mark_three_corners: walks to the rectangle's corners (RX1, RY1) (RX2, RY1)
# (RX2, RY2) and marks each, every step confirmed before the next;
# mark_fourth_corner then walks to (RX1, RY2) and marks it, which clears the
# rectangle: the caller looks for that.
mark_three_corners() {
    local corner x y n=0
    for corner in "$RX1 $RY1" "$RX2 $RY1" "$RX2 $RY2"; do
        read -r x y <<<"$corner"
        n=$((n + 1))
        e2e_check "the cursor reaches corner $n ($x,$y)" walk_to "$x" "$y"
        e2e_check "corner $n shows as marked" mark
    done
}
mark_fourth_corner() {
    e2e_check "the cursor reaches corner 4 ($RX1,$RY2)" walk_to "$RX1" "$RY2"
    e2e_key Return
}

# until_shot SECS CHECK ARGS...: takes fresh screenshots until CHECK SHOT
# ARGS... holds for one, up to SECS seconds (at least E2E_WAIT); the last one
# stays in $shot.
until_shot() {
    local secs=$1 check=$2 i
    shift 2
    for i in $(seq 1 $(($(e2e_limit "$secs") * 4))); do
        shot=$(e2e_shot look) || return 1
        "$check" "$shot" "$@" 2>/dev/null && return 0
        sleep 0.25
    done
    return 1
}

# Starts the program in the private X server and goes from the intro (a key;
# Shift alone does nothing on the title, should the intro be over) through
# the title's Play (Return) to the game-type menu, looking at each picture on
# the way.
open_game_type_menu() {
    e2e_start_x
    e2e_start_program "$PROG" ./quadrel
    e2e_check "the program starts" e2e_wait_output "Succesfully Loaded fonts" 20
    e2e_check "its window is named" e2e_wait_window Quadrel 20
    e2e_check "the intro, or the title after it, shows" until_shot 20 shows_intro_or_title
    e2e_key Shift_L
    e2e_check "the title shows" until_shot 20 shows play2.png 196 146 60,32 120,20 200,40
    e2e_key Return
    e2e_check "the game-type menu shows" until_shot 20 shows fixedtimer2.png 136 228 100,36 200,20 300,40
}
