# Runs the calling test again in a mount namespace of its own, so that what it
# mounts is seen by the program it starts and by nothing outside: as root
# directly, otherwise as root of a user namespace. Where neither can be had the
# test is skipped (77) and says why. Sourced first, then:
#   e2e_in_private_mounts "$0" "$@"
e2e_in_private_mounts() {
  [ -z "${E2E_PRIVATE_MOUNTS:-}" ] || return 0
  export E2E_PRIVATE_MOUNTS=1
  if [ "$(id -u)" = 0 ] && unshare --mount true 2>/dev/null; then
    exec unshare --mount --propagation private bash "$@"
  elif unshare --map-root-user --mount true 2>/dev/null; then
    exec unshare --map-root-user --mount --propagation private bash "$@"
  fi
  echo "[e2e] SKIP: no mount namespace here (unshare --mount and unshare --map-root-user --mount fail)" >&2
  exit 77
}
