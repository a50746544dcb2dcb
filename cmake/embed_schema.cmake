file(READ ${IN} SQL)
file(WRITE ${OUT} "// Generated from schema/base.sql\n#pragma once\nstatic const char kBaseSchemaSql[] = R\"DOVRASCHEMA(${SQL})DOVRASCHEMA\";\n")
