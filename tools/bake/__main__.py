"""Bakes the asset sources into the files that the game loads: bake SOURCES OUTPUT CACHE.

Each source is baked into a cache folder named after its contents and its baker's, so only what changed is baked
again. The output folder is then brought in line with the cache. docs/assets.md describes the sources.
"""

import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import art
import sound

BAKERS = {".svg": art, ".abc": sound, ".sox": sound}


def cache_folder(source, name, cache):
    baker = Path(BAKERS[source.suffix].__file__)
    return cache / hashlib.sha1(name.encode() + source.read_bytes() + baker.read_bytes()).hexdigest()


def bake(source, name, folder):
    """Returns a line that says what is wrong with the source, or None."""
    scratch = Path(tempfile.mkdtemp(dir=folder.parent))
    try:
        BAKERS[source.suffix].bake(source, name, scratch)
        if not folder.exists():
            scratch.rename(folder)
    except subprocess.CalledProcessError as error:
        return f"{source}: {error.cmd[0]}: {(error.stderr or b'').decode().strip()}"
    except Exception as error:  # Whatever went wrong, the file's name is what helps.
        return f"{source}: {error}"
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return None


def synchronise(folders, output):
    """Makes `output` hold exactly the files of the cache folders, with their picture indexes joined into one."""
    wanted, index = {}, []
    for source, folder in folders.items():
        for file in (file for file in folder.rglob("*") if file.is_file()):
            target = output / file.relative_to(folder)
            if file.name == art.INDEX:
                index.append(file.read_text())
            elif wanted.setdefault(target, file) != file:
                sys.exit(f"{source}: another source makes {target.relative_to(output)} too")

    for file in output.rglob("*"):
        if file.is_file() and file not in wanted and file.name != art.INDEX:
            file.unlink()
    for target, file in wanted.items():
        if not target.exists() or target.stat().st_mtime_ns != file.stat().st_mtime_ns:
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(file, target)

    (output / "index.new").write_text("".join(index))
    os.replace(output / "index.new", output / art.INDEX)


def main(sources, output, cache):
    output.mkdir(parents=True, exist_ok=True)
    cache.mkdir(parents=True, exist_ok=True)
    # A source's resource name is its path below art/ or sound/, without the ending.
    names = {
        source: "/".join(source.relative_to(sources).with_suffix("").parts[1:])
        for source in sorted(sources.rglob("*"))
        if source.suffix in BAKERS
    }
    folders = {source: cache_folder(source, name, cache) for source, name in names.items()}

    stale = [source for source, folder in folders.items() if not folder.exists()]
    if stale:
        with ProcessPoolExecutor() as pool:
            jobs = [pool.submit(bake, source, names[source], folders[source]) for source in stale]
        if faults := [job.result() for job in jobs if job.result()]:
            sys.exit("\n".join(faults))
    synchronise(folders, output)


if __name__ == "__main__":
    main(*map(Path, sys.argv[1:]))
