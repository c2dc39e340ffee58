"""Procedural generator of the app's shipped assets: add-on packs, player
skins and the pictures the screens show. Everything is drawn or written from
code, deterministically, so the same run always yields the same bytes."""
