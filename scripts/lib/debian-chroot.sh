# A minimal Debian 12 made with debootstrap, for the checks that need a machine of their
# own (scripts/fresh-check, scripts/package-check). Sourced; needs root.
#   debian_chroot_make DIR LOG [PACKAGE,...]   a fresh system in DIR, its mounts made
#   debian_chroot_unmount DIR                  (the caller traps this on EXIT)

debian_chroot_mirror=http://deb.debian.org/debian

# Everything mounted under DIR, deepest first: ours, and what a test inside left behind.
debian_chroot_unmount() {
  local dir=$1 m
  [ -d "$dir" ] || return 0
  dir=$(cd "$dir" && pwd -P)
  awk -v d="$dir/" 'index($2, d) == 1 { print $2 }' /proc/mounts | sort -r | while read -r m; do
    umount -l "$m" 2>/dev/null || true
  done
}

debian_chroot_make() {
  local dir=$1 log=$2 include=${3:-ca-certificates} mirror=$debian_chroot_mirror
  command -v debootstrap >/dev/null || {
    echo "installing debootstrap"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
  }
  # A fresh system each time: nothing of an earlier check is reused.
  debian_chroot_unmount "$dir"
  rm -rf --one-file-system "$dir"
  mkdir -p "$dir"
  debootstrap --variant=minbase --include="$include" bookworm "$dir" "$mirror" >>"$log" 2>&1 ||
    { echo "debootstrap failed, see $log" >&2; return 1; }
  # The sources of a newly installed Debian 12: the release, its updates and security.
  rm -f "$dir/etc/apt/sources.list"
  cat >"$dir/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $mirror
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${mirror%/debian}/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
  cp /etc/resolv.conf "$dir/etc/resolv.conf"
  # The network's own certificate authorities (a proxy that looks into TLS, say), as this
  # machine trusts them: any machine on this network is given them too.
  if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
    cp /usr/local/share/ca-certificates/*.crt "$dir/usr/local/share/ca-certificates/"
    chroot "$dir" update-ca-certificates >>"$log" 2>&1
  fi
  mount -t proc proc "$dir/proc"
  mount --rbind /sys "$dir/sys"
  mount --bind /dev "$dir/dev"
  mount --bind /dev/pts "$dir/dev/pts"
  mount -t tmpfs -o mode=1777 shm "$dir/dev/shm"
  chmod 700 "$dir/root"
}
