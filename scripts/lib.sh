# Shared by the scripts: the package list, the dependency cache and the Wine environment.
# shellcheck shell=bash
TS_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export TS_DEPS_ROOT=${TS_DEPS_ROOT:-${XDG_CACHE_HOME:-$HOME/.cache}/tunestrand/deps}
export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/tunestrand/ccache}
# Paths relative to the checkout, so that clones in other folders share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$TS_ROOT} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}

say() { printf '== %s\n' "$*" >&2; }

# fp-utils: chmcmd, which compiles help.chm.
# tinyproxy-bin: the proxy that the download tests go through (the program alone, no system service).
# unzip: lists and unpacks the zip that scripts/build leaves, in its test.
TS_PACKAGES=(g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix libz-mingw-w64-dev libagg-dev
    wine wine64 xvfb xauth openbox xcompmgr xdotool imagemagick ninja-build cmake ccache nasm tcl
    googletest clang-format-14 fonts-dejavu-core fonts-wqy-microhei python3 python3-mutagen ffmpeg
    dpkg-dev ca-certificates gcc make tinyproxy-bin fp-utils unzip)
# Only scripts/fuzz needs these.
TS_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# ensure_packages [PACKAGE...]: installs what is missing of TS_PACKAGES and the packages given.
ensure_packages() {
    local missing=()
    for p in "${TS_PACKAGES[@]}" "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    say "installing ${missing[*]}"
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

# Wine as the tests need it: the 64-bit loader directly, no debugger, no Mono or Gecko.
wine_env() {
    export WINEPREFIX=${WINEPREFIX:-$TS_ROOT/build/wineprefix}
    export WINELOADER=/usr/lib/wine/wine64
    export WINESERVER=/usr/lib/wine/wineserver64
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winedbg.exe=d;winemenubuilder.exe=d"
    export WINEDEBUG=${WINEDEBUG:--all}
}

# A booted prefix and a persistent wineserver make each test process start in a tenth of a second.
wine_start() {
    wine_env
    if [ ! -f "$WINEPREFIX/.ts-ready" ]; then
        say "preparing the Wine prefix $WINEPREFIX"
        mkdir -p "$WINEPREFIX"
        "$WINELOADER" wineboot -i >/dev/null 2>&1 || true
        "$WINESERVER" -w >/dev/null 2>&1 || true
        touch "$WINEPREFIX/.ts-ready"
    fi
    if [ ! -f "$WINEPREFIX/.ts-settings-$TS_WINE_SETTINGS" ]; then
        wine_settings
        "$WINESERVER" -w >/dev/null 2>&1 || true
        touch "$WINEPREFIX/.ts-settings-$TS_WINE_SETTINGS"
    fi
    "$WINESERVER" -p >/dev/null 2>&1 || true
    "$WINELOADER" wineboot >/dev/null 2>&1 || true
}

wine_stop() { "$WINESERVER" -k >/dev/null 2>&1 || true; }

# Verdana and Tahoma map to DejaVu and CJK falls back to WenQuanYi, so screenshots show real glyphs;
# a crash never waits on a dialog; windows are unmanaged, since no window manager runs under Xvfb and
# hiding a managed window waits two seconds for one. Raise the version when the settings change, so
# that existing prefixes get them.
TS_WINE_SETTINGS=2
wine_settings() { wine_settings_with "$WINELOADER"; }
# wine_settings_with COMMAND...: the same through another Wine (the 32-bit one).
wine_settings_with() {
    local reg=$WINEPREFIX/ts-settings.reg
    cat >"$reg" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Verdana"="DejaVu Sans"
"Tahoma"="DejaVu Sans"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Managed"="N"
REG
    "$@" regedit /S "$reg" >/dev/null 2>&1 || true
    "$@" reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
        /v 'DejaVu Sans' /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1 || true
}

# The 32-bit Wine that the i686 build runs in (under qemu-i386 where the kernel runs no 32-bit programs,
# see scripts/wine32-setup.sh). Enables the i386 architecture.
ensure_wine32() {
    dpkg --print-foreign-architectures | grep -qx i386 || {
        say "enabling the i386 architecture"
        dpkg --add-architecture i386
        apt-get update -q >/dev/null
    }
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'ok installed' && return 0
    say "installing wine32:i386"
    apt-get update -q >/dev/null
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends wine32:i386 >/dev/null
}

# wine32_start: the 32-bit Wine that runs the i686 build, natively where the kernel runs 32-bit programs,
# else under qemu-i386 (scripts/wine32-setup.sh, kept in ~/.cache/tunestrand/wine32). Sets WINE32_RUN
# (the command that runs a program), WINE32_PREFIX and WINE32_SLOW (1 under the emulator), and holds the
# prefix's lock on descriptor 9: the prefix is one per user, and the library admits one instance per
# prefix, so runs of other checkouts wait their turn. False, with the reason in WINE32_WHY, when that
# Wine cannot be had. TS_WINE32_QEMU=1 takes the emulator even where the kernel runs 32-bit programs.
wine32_start() {
    dpkg-query -W -f='${Status}' wine32:i386 2>/dev/null | grep -q 'ok installed' || {
        WINE32_WHY="wine32:i386 is not installed (scripts/test installs it unless TS_SKIP_I686 is set)"
        return 1
    }
    local cache=${XDG_CACHE_HOME:-$HOME/.cache}/tunestrand/wine32
    mkdir -p "$(dirname "$cache")"
    if [ -z "${TS_WINE32_QEMU:-}" ] && /usr/lib/wine/wine --version >/dev/null 2>&1; then
        WINE32_PREFIX=$cache-native WINE32_SLOW=0
        exec 9>"$WINE32_PREFIX.lock"
        flock 9
        WINE32_RUN=(env WINEARCH=win32 WINEPREFIX="$WINE32_PREFIX" WINELOADER=/usr/lib/wine/wine
            WINESERVER=/usr/lib/wine/wineserver64 WINEDEBUG=-all
            WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe=' /usr/lib/wine/wine)
        [ -d "$WINE32_PREFIX" ] || timeout 240 "${WINE32_RUN[@]}" wineboot -i >/dev/null 2>&1 || {
            WINE32_WHY="cannot boot a win32 prefix"
            return 1
        }
    else
        WINE32_PREFIX=$cache/prefix WINE32_SLOW=1
        exec 9>"$cache.lock"
        flock 9
        if [ ! -x "$cache/run" ] || [ ! -x "$cache/usr/bin/qemu-i386" ]; then
            rm -rf "$cache"
            sh "$TS_ROOT/scripts/wine32-setup.sh" "$cache" >"$cache.log" 2>&1 || {
                tail -5 "$cache.log"
                rm -rf "$cache"
                WINE32_WHY="the emulator could not be fetched or set up (see $cache.log)"
                return 1
            }
        fi
        WINE32_RUN=("$cache/run")
    fi
    # The settings of the 64-bit prefixes, above all unmanaged windows, which hide without a wait.
    if [ ! -f "$WINE32_PREFIX/.ts-settings-$TS_WINE_SETTINGS" ]; then
        (export WINEPREFIX=$WINE32_PREFIX && wine_settings_with "${WINE32_RUN[@]}")
        WINEPREFIX=$WINE32_PREFIX /usr/lib/wine/wineserver64 -w >/dev/null 2>&1 || true
        touch "$WINE32_PREFIX/.ts-settings-$TS_WINE_SETTINGS"
    fi
}

# The prefix of the system tests: each of them starts the whole library, whose single-instance mutex is
# one per prefix, so they run one at a time there while the rest of the suite runs beside them.
export TS_SYSTEM_PREFIX=$TS_ROOT/build/wineprefix-system
system_prefix_start() { (export WINEPREFIX=$TS_SYSTEM_PREFIX && wine_start); }
system_prefix_stop() { (export WINEPREFIX=$TS_SYSTEM_PREFIX && wine_env && wine_stop); }

# stage_demo DEST STAGE DEMO_HOST_DIR: the staged library, the demo host and its sample in one folder
# that also keeps the settings (install.ini), so each staging starts afresh.
stage_demo() {
    rm -rf "$1"
    mkdir -p "$1"
    cp -r "$2"/. "$1"/
    cp "$3/tunestrand-demo-host.exe" "$1"/
    cp -r "$3/sample" "$1"/
    printf '[install]\r\nPerUserSettings=0\r\n' >"$1/install.ini"
    printf '[Tunestrand]\r\nCheckNewVer=0\r\n' >"$1/Tunestrand.ini"
    # TS_DEMO_SECOND_FACE names the face of text outside the Latin runs. Under Wine, GDI links no font
    # to the default second face (Tahoma) for the lyrics' glyphs, so Chinese shows only when a font
    # that has it is named here (such as "WenQuanYi Micro Hei", which lacks Hebrew).
    if [ -n "${TS_DEMO_SECOND_FACE:-}" ]; then
        printf '[LyrDispaly]\r\nFont=Verdana, 16, bold, 0, 0, %s\r\n[FloatingLyr]\r\nFont=Verdana, 35, bold, 0, 0, %s\r\n' \
            "$TS_DEMO_SECOND_FACE" "$TS_DEMO_SECOND_FACE" >>"$1/Tunestrand.ini"
    fi
    # TS_DEMO_SETTINGS: more settings lines, "|" between them, e.g.
    # "[LyrDispaly]|LyrDisplayStyle=LyricShowSingleRow" (a section named twice reads as its first).
    if [ -n "${TS_DEMO_SETTINGS:-}" ]; then
        printf '%s\r\n' "${TS_DEMO_SETTINGS//|/$'\r\n'}" >>"$1/Tunestrand.ini"
    fi
}

# wait_for_output FILE PATTERN SECONDS PID: true once FILE has a line matching PATTERN; false when the
# time is up or the process PID ended first.
wait_for_output() {
    local deadline=$((SECONDS + $3))
    while [ $SECONDS -lt $deadline ]; do
        grep -q "$2" "$1" 2>/dev/null && return 0
        kill -0 "$4" 2>/dev/null || { grep -q "$2" "$1" 2>/dev/null; return; }
        sleep 0.2
    done
    return 1
}
