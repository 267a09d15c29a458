# Sourced by the scripts that open the window on a virtual X display.
# start_virtual_display WIDTHxHEIGHTxDEPTH: starts Xvfb on a display number it
# picks free itself (-displayfd: the first with no server and no lock), so the
# window can never open on somebody else's X server; waits until the server
# accepts connections (it writes the number then), exports DISPLAY and sets
# virtual_display_pid. The caller kills that pid when done. -noreset: by
# default the server restarts whenever its last client leaves and refuses
# connections meanwhile, which fails a window started after a first client.
start_virtual_display() {
    local screen=$1 number_file number tenths
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
    virtual_display_pid=$!
    for ((tenths = 0; tenths < 300; tenths++)); do
        if read -r number <"$number_file"; then
            rm -f "$number_file"
            export DISPLAY=:$number
            return 0
        fi
        kill -0 "$virtual_display_pid" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number_file"
    echo "Xvfb did not start" >&2
    return 1
}
