"""Building and checking the add-on packs whose sources live in packs/."""
