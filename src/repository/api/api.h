#pragma once

class SqlDb;

// The process-wide database, created on first use and owned by the application object.
SqlDb &sqlDb();
