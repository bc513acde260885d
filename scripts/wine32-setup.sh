#!/bin/sh
# A 32-bit Wine for the i686 build on a kernel that runs no 32-bit programs: unpacks qemu-i386 from
# bookworm-backports (the machine's kernel and apt settings stay untouched), builds a small preload that
# gives Wine the trap numbers QEMU leaves out, and boots a win32 prefix. Needs wine32:i386 and gcc.
#   sh scripts/wine32-setup.sh FOLDER    (a path without spaces), then: FOLDER/run program.exe
set -eu
mkdir -p "$1"; cd "$1"; D=$(pwd -P)
mkdir -p apt/partial lib/wine
U=$(apt-get indextargets --format '$(REPO_URI)' 'Origin: Debian' 'Codename: bookworm' | head -n1)
echo "deb [arch=amd64] $U bookworm-backports main" >bp.list
set -- -o Dir::Etc::sourcelist="$D/bp.list" -o Dir::Etc::sourceparts=- \
  -o Dir::State::lists="$D/apt" -o Dir::Cache="$D/apt"
apt-get "$@" update
apt-get "$@" download qemu-user/bookworm-backports
dpkg-deb --fsys-tarfile qemu-user_*.deb | tar x ./usr/bin/qemu-i386
rm qemu-user_*.deb
gcc -m32 -O2 -fPIC -shared -nostdlib -o trap.so -xc - <<'E'
typedef void H(int, int *, int *);
struct sa { H *h; int rest[34]; };
int __sigaction(int, struct sa *, struct sa *), unsetenv(const char *);
static H *real;
/* uc[17] is REG_TRAPNO: 13 (protection) if si_code is SI_KERNEL, else 14 (page fault) */
static void fix(int s, int *si, int *uc) { uc[17] = si[2] == 128 ? 13 : 14; real(s, si, uc); }
int sigaction(int s, struct sa *a, struct sa *old) {
  struct sa c;
  if (s == 11 /* SIGSEGV */ && a) { c = *a; real = c.h; c.h = fix; a = &c; }
  return __sigaction(s, a, old);
}
__attribute__((constructor)) static void init(void) { unsetenv("LD_PRELOAD"); }
E
ln -sfn /usr/share share
ln -sfn /usr/lib/i386-linux-gnu lib/i386-linux-gnu
cp /usr/lib/wine/wine lib/wine/wine.elf
cat >lib/wine/wine <<E
#!/bin/sh
WINELOADERNOEXEC=1 exec "$D/usr/bin/qemu-i386" -E LD_PRELOAD="$D/trap.so" -0 "\$0" "\$0.elf" "\$@"
E
cat >run <<E
#!/bin/sh
export WINEARCH=win32 WINEPREFIX="$D/prefix" WINELOADER="$D/lib/wine/wine"
export WINESERVER=/usr/lib/wine/wineserver64 WINEDEBUG="\${WINEDEBUG--all}"
export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe='
exec "\$WINELOADER" "\$@"
E
chmod +x lib/wine/wine run
timeout 240 ./run wineboot -i
WINEPREFIX="$D/prefix" timeout 60 /usr/lib/wine/wineserver64 -w
