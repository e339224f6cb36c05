-- The empty media library that the program copies out of its resources before every scan.
-- idx_artists_name is declared on albums: artists.name carries neither an index nor uniqueness.
CREATE TABLE "albums" ("id" INTEGER PRIMARY KEY NOT NULL, "name" VARCHAR NOT NULL, "pict_original_uri" VARCHAR, "pict_custom_uri" VARCHAR);
CREATE TABLE "artists" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "name" VARCHAR NOT NULL);
CREATE TABLE "songs" ("id" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "name" VARCHAR, "uri" VARCHAR NOT NULL, "album_id" INTEGER NOT NULL, "artist_id" INTEGER NOT NULL, "pict_original_uri" VARCHAR, "pict_custom_uri" VARCHAR);
CREATE UNIQUE INDEX "idx_albums_name" ON "albums" ("name" ASC);
CREATE UNIQUE INDEX "idx_artists_name" ON "albums" ("name" ASC);
CREATE INDEX "idx_songs_name" ON "songs" ("name" ASC);
CREATE UNIQUE INDEX "idx_songs_uri" ON "songs" ("uri" ASC);
CREATE INDEX "idx_songs_album_id" ON "songs" ("album_id" ASC);
CREATE INDEX "idx_songs_artist_id" ON "songs" ("artist_id" ASC);
