# What the sessions that play several games at once share. A session sources this after it has set
# drive, the game's driver, and work, the folder its profiles and pictures lie in.

# The steps of a profile's first game, from the sign-in screen to the sea or the port.
sign_in='wait Test server: online
tap Enter
key Enter
tap I accept the Terms
tap I understand
tap Continue
tap Tap to play
gone Setting sail
tap-if OK'

# Gives the profile "ana" an account whose captain is NAME, in the situation of the scene's further
# FIELDS, if any; further arguments go to the driver.
prepare() {
    echo "{\"name\": \"$1\"${2:+, $2}}" > "$work/scene.json"
    "$drive" "${@:3}" --profile "$work/ana" --scene "$work/scene.json" - < /dev/null
}

# Gives the profile PROFILE the account that "ana" holds now; with the same port and data, its game
# joins the same server.
share_account() {
    mkdir "$work/$1"
    cp -r "$work/ana/settings" "$work/$1/"
    ln -s "$work/ana/data" "$work/$1/data"
}

# Waits up to three minutes for FILE to be made, and fails if it is not.
await_file() {
    for _ in {1..900}; do
        [[ -e $1 ]] && return
        sleep 0.2
    done
    return 1
}

# Once the game has got as far as MINE, keeps it running until another has got to THEIRS.
hold() {
    await_file "$1" || return 0
    for _ in {1..900}; do
        [[ -e $2 ]] && return
        echo 'sleep 0.2'
        sleep 0.2
    done
}
