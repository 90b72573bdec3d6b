-- Cuts a copy of the database that korval-ephem imports down to the first
-- 32 days of both bodies, in small pages: the valid seed of the database
-- fuzzer (fuzz/corpus/mt_database/tiny.sqlite).
--   cp build/default/share/korval/de405.sqlite tiny.sqlite
--   sqlite3 tiny.sqlite < fuzz/seed-database.sql
DELETE FROM segment WHERE body = 'SUN' AND idx >= 2;
DELETE FROM segment WHERE body = 'MOON' AND idx >= 8;
UPDATE body SET intervals = 2 WHERE name = 'SUN';
UPDATE body SET intervals = 8 WHERE name = 'MOON';
UPDATE metadata SET value = '36944' WHERE key = 'last_mjd';
PRAGMA page_size = 512;
VACUUM;
