"""Rows of bench/run's table that hold first sound against the server's own pace: how
long after the first byte of the answer (and after the first byte of its body) a player
heard the station, and the Ogg stations with no head start against the faster of the
reference players. Used by report.py."""

import statistics

HEAD_START = [("mp3 head", "MP3", 60), ("aac head", "AAC", 60), ("ogg head", "Ogg Vorbis", 120),
              ("opus head", "Ogg Opus", 120)]
NO_HEAD_START = [("ogg none", "Ogg Vorbis, no head start"), ("opus none", "Ogg Opus, no head start"),
                 ("ogg chunked", "Ogg Vorbis, 8 KB writes joined mid-link"),
                 ("opus chunked", "Ogg Opus, 8 KB writes joined mid-link"),
                 ("ogg liquidsoap", "Ogg Vorbis, liquidsoap's harbor"),
                 ("opus liquidsoap", "Ogg Opus, liquidsoap's harbor")]
OURS = (("quillplay", "quillplay, from launch"), ("Quillon", "Quillon's Play, from the click"))


def median_of(values):
    return statistics.median(values) if values else None


def peers_after_body(results, case):
    """The peers' first sound after curl's first audio byte beside them, as text."""
    texts = []
    for peer in ("ffplay", "mpv"):
        gaps = [r["first_sound_ms"] - r["curl_first_body_ms"] for r in results[("first", case, peer)]
                if r.get("first_sound_ms") is not None and r.get("curl_first_body_ms") is not None]
        if gaps:
            texts.append(f"{peer} {median_of(gaps):.0f} ms after it")
    return "; ".join(texts)


def first_byte_rows(results, row):
    out = []
    for case, label, goal in HEAD_START:
        for player, how in OURS:
            runs = [r for r in results[("first", case, player)]
                    if r.get("first_sound_ms") is not None and r.get("curl_first_byte_ms") is not None]
            if not runs:
                errors = [r["error"] for r in results[("first", case, player)] if "error" in r]
                reason = errors[0] if errors else "not measured"
                for what in ("byte", "audio byte"):
                    out.append(row(f"First sound after the answer's first {what}, {label}, head start: {how}",
                                   f"n/a: {reason}", "—", "—", f"≤ {goal} ms", "n/a"))
                continue
            sound = median_of([r["first_sound_ms"] for r in runs])
            first = median_of([r["curl_first_byte_ms"] for r in runs])
            body = median_of([r["curl_first_body_ms"] for r in runs if r.get("curl_first_body_ms") is not None])
            after_first = median_of([r["first_sound_ms"] - r["curl_first_byte_ms"] for r in runs])
            reference = f"curl beside it: first byte {first:.0f} ms" + (f", first audio byte {body:.0f} ms" if body else "")
            out.append(row(f"First sound after the answer's first byte, {label}, head start: {how}",
                           f"{after_first:.0f} ms (first sound {sound:.0f} ms)", reference, "—", f"≤ {goal} ms",
                           "met" if after_first <= goal else "missed"))
            with_body = [r for r in runs if r.get("curl_first_body_ms") is not None]
            if with_body:
                after_body = median_of([r["first_sound_ms"] - r["curl_first_body_ms"] for r in with_body])
                peers = peers_after_body(results, case)
                out.append(row(f"First sound after the answer's first audio byte, {label}, head start: {how}",
                               f"{after_body:.0f} ms", reference + (f" ({peers})" if peers else ""), "—", f"≤ {goal} ms",
                               "met" if after_body <= goal else "missed"))
    return out


def no_head_start_rows(results, row):
    out = []
    for case, label in NO_HEAD_START:
        refs = {p: median_of([r["first_sound_ms"] for r in results[("first", case, p)]
                              if r.get("first_sound_ms") is not None]) for p in ("ffplay", "mpv")}
        measured = {p: v for p, v in refs.items() if v is not None}
        reference = "; ".join(f"{p} {v:.0f} ms" if v is not None else f"{p} n/a" for p, v in refs.items())
        for player, how in OURS:
            ours = median_of([r["first_sound_ms"] for r in results[("first", case, player)]
                              if r.get("first_sound_ms") is not None])
            if ours is None or not measured:
                out.append(row(f"First sound, {label}, against the faster peer: {how}", "n/a",
                               reference, "n/a", "≤ 1.00", "n/a"))
                continue
            name, best = min(measured.items(), key=lambda kv: kv[1])
            ratio = ours / best
            out.append(row(f"First sound, {label}, against the faster peer: {how}", f"{ours:.0f} ms",
                           reference, f"{ratio:.2f}", f"≤ 1.00 × {name}", "met" if ratio <= 1.0 else "missed"))
    return out
