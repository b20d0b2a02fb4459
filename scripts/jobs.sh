# Sourced by the build scripts: kavo_jobs, the number of jobs a build or test run starts at once,
# from KAVO_JOBS; by default the CPUs this process may use (nproc reads its affinity mask).
kavo_jobs=${KAVO_JOBS:-$(nproc)}
if ! [[ "$kavo_jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "KAVO_JOBS must be a whole number of jobs above 0, not '$kavo_jobs'" >&2
  exit 1
fi
